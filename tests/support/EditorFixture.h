#pragma once
// The level editor as `quorrel --edit FILE` assembles it, over the popup-flow content folder
// (its pair level, map level 20, is a red pair that one shot up wins). Paint strokes, clicks and
// keys go through the input queue here and through SDL in the window test.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/editor/EditorBoardView.h"
#include "devtools/editor/EditorDocument.h"
#include "devtools/editor/EditorScene.h"
#include "devtools/editor/EditorScreen.h"
#include "devtools/editor/EditorSession.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "progression/GameAssembly.h"
#include "support/PopupFlowFixture.h"

namespace Quorrel::Testing {

class EditorFixture : public PopupFlowFixture {
 protected:
  using Slot = std::pair<int, int>;

  std::filesystem::path MapLevelFile(int number) const {
    return contentDir() / "levels" / (std::to_string(number) + ".json");
  }

  // The editor on `file`, loaded as the app loads its first scene.
  void OpenEditor(const std::filesystem::path& file) {
    EditorDocument::Opened opened = EditorDocument::Open(file);
    ASSERT_TRUE(opened.document) << opened.error;
    session = std::make_shared<EditorSession>(std::move(*opened.document));
    RegisterEditorScenes(world.engine(), session);
    ASSERT_TRUE(GameAssembly::LoadScene(world.engine(), kEditorSceneName));
    world.Step(3);
    AdoptEditor();
    ASSERT_TRUE(editor) << "the editor scene has no screen";
  }

  // Takes the editor screen of the scene now active (after a play-test).
  void AdoptEditor() {
    Platform::GameObject* object = Platform::GameObject::Find(EditorScreen::kObjectName);
    editor = object ? object->GetComponent<EditorScreen>() : nullptr;
  }

  EditorBoardView& Board() { return *editor->board; }
  const EditorDocument& Document() const { return session->document; }

  // A press on the first slot, a drag through the rest, a release on the last: one stroke.
  virtual void Stroke(const std::vector<Slot>& slots, int button = 0) {
    Platform::Input& input = world.engine().input();
    for (size_t i = 0; i < slots.size(); ++i) {
      const Platform::Vector2 at = Board().SlotScreenPoint(slots[i].first, slots[i].second);
      const auto kind = i == 0 ? Platform::PointerEvent::Kind::Down : Platform::PointerEvent::Kind::Move;
      if (button == 0)
        input.PushTouch(kind, at);
      else
        input.PushPointer({kind, at.x, at.y, button, Platform::PointerSource::Mouse});
      world.Step();
    }
    const Platform::Vector2 last = Board().SlotScreenPoint(slots.back().first, slots.back().second);
    if (button == 0)
      input.PushTouch(Platform::PointerEvent::Kind::Up, last);
    else
      input.PushPointer({Platform::PointerEvent::Kind::Up, last.x, last.y, button, Platform::PointerSource::Mouse});
    world.Step(2);
  }

  void Key(char key, bool command = false) {
    world.engine().input().PushKey(key, command);
    world.Step(2);
  }

  // The palette tile of the tool named `name`.
  Platform::GameObject* ToolTile(const std::string& name) {
    Platform::GameObject* tile = Platform::GameObject::Find("Tool " + name);
    if (!tile) ADD_FAILURE() << "the palette has no tool \"" << name << "\"";
    return tile;
  }

  Platform::GameObject* EditorTopPopup() const {
    if (!editor || editor->CurrentPopups().empty()) return nullptr;
    return editor->CurrentPopups().back().Get();
  }

  std::shared_ptr<EditorSession> session;
  Platform::Ref<EditorScreen> editor;
};

}  // namespace Quorrel::Testing
