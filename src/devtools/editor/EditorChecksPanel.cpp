/*
 * Runs the level checks over the session's document and shows the outcome as a heading and a block
 * of text. Build creates both labels under the panel, keeps Refs to them and fills them with a
 * first Refresh. Nothing here watches the document, so Refresh has to be called again after an
 * edit for the panel to stay current.
 */
#include "devtools/editor/EditorChecksPanel.h"

#include "board/LevelRules.h"
#include "devtools/editor/EditorSession.h"
#include "devtools/editor/EditorWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;
using namespace EditorWidgets;

EditorChecksPanel& EditorChecksPanel::Build(Transform& panel, std::shared_ptr<EditorSession> session) {
  EditorChecksPanel& self = panel.gameObject().AddComponent<EditorChecksPanel>();
  self.session = std::move(session);
  GameObject& heading = GameObject::Create("Heading", &panel);
  RectTransform& headingRect = RectTransform::Of(heading);
  headingRect.SetAnchors({0, 1}, {1, 1});
  headingRect.SetPivot({0.5f, 1});
  headingRect.SetOffsetMin({34, -74});
  headingRect.SetOffsetMax({-34, -22});
  Text& title = Label(heading, "Checks", 36, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
  title.bestFit = true;
  title.minSize = 22;
  title.maxSize = 36;
  self.heading_ = &title;
  GameObject& lines = GameObject::Create("Lines", &panel);
  UiBuild::Inset(lines, {34, 26}, {34, 84});
  Text& text = Label(lines, "", 26, kFault, TextAnchor::UpperLeft);
  text.wrap = true;
  text.lineSpacing = 1.05f;
  self.lines_ = &text;
  // Comes last because it needs the session and both labels stored above.
  self.Refresh();
  return self;
}

// Rebuilds the text from nothing on each call. shown_ is updated even when the labels are gone.
void EditorChecksPanel::Refresh() {
  if (!session) return;
  const EditorDocument& document = session->document;
  const std::vector<std::string> faults = Levelcheck::CheckLevel(document.level(), document.mapNumber());
  shown_.clear();
  for (const std::string& fault : faults) {
    // The break goes before each line but the first, so the text has no trailing newline.
    if (!shown_.empty()) shown_ += '\n';
    shown_ += "\u2022 ";
    shown_ += fault;
  }
  // For levels/12.json this reads "map level 12".
  const std::string scope = document.mapNumber() ? "map level " + std::to_string(*document.mapNumber()) : "not a map level";
  if (Text* heading = heading_.Get())
    heading->SetText("Checks \u00b7 " + scope + " \u00b7 " +
                     (faults.empty() ? std::string("all clear") : std::to_string(faults.size()) + " to look at"));
  if (Text* lines = lines_.Get()) {
    lines->SetText(faults.empty() ? "Nothing floats, every goal can be met, every colour is listed." : shown_);
    lines->SetColor(faults.empty() ? kGood : kFault);
  }
}

}  // namespace Quorrel
