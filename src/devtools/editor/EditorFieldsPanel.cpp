/*
 * Lays out the level's fields from the top of the panel down and turns changes in them into edits
 * of the level. Build creates the widgets, keeps Refs to those that show level data and ends with
 * Refresh, which fills them. Text, colour and aid edits copy the session's level, change the copy
 * and pass it to the screen's ApplyEdit with a short description; typed text goes through an
 * EditorFields parser and Commit first. The row buttons call the screen directly. Without a
 * session or a screen, the commits and toggles do nothing.
 */
#include "devtools/editor/EditorFieldsPanel.h"

#include <algorithm>

#include "board/ColorBubble.h"
#include "board/LevelFormat.h"
#include "devtools/editor/EditorFields.h"
#include "devtools/editor/EditorScreen.h"
#include "devtools/editor/EditorSession.h"
#include "devtools/editor/EditorWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;
using namespace EditorWidgets;

namespace {

constexpr float kInset = 34;       // from the panel's sides to its contents
constexpr float kGap = 10;
constexpr float kLabelHeight = 40;
constexpr float kFieldHeight = 64;
constexpr float kItem = kLabelHeight + kFieldHeight + 14;  // a label and its field
constexpr int kMaxBudget = 999;
constexpr int kMaxScore = 1000000;

// A strip of the panel's body `height` tall whose top is `top` below the body's, across the
// fraction `from`..`to` of its width; neighbours keep a gap between them.
RectTransform& Band(GameObject& go, float top, float height, float from = 0, float to = 1) {
  // Both anchors sit on the parent's top edge, so offsets run downwards as negative y: top 26 and
  // height 56 give a strip from -82 to -26. An inner side gives up half of kGap, which leaves 10
  // units between neighbours, while a side at 0 or 1 stays flush. That comparison is exact, so
  // callers must pass fractions that come out as exactly 0 or 1, as 3 / 3 does.
  RectTransform& rt = RectTransform::Of(go);
  rt.SetAnchors({from, 1}, {to, 1});
  rt.SetPivot({0.5f, 1});
  const float left = from == 0 ? 0 : kGap / 2;
  const float right = to == 1 ? 0 : kGap / 2;
  rt.SetOffsetMin({left, -top - height});
  rt.SetOffsetMax({-right, -top});
  return rt;
}

void Heading(Transform& panel, const char* text, float top, float from = 0, float to = 1) {
  GameObject& go = GameObject::Create(std::string("Label ") + text, &panel);
  Band(go, top, kLabelHeight, from, to);
  Label(go, text, 28, kInkSoft, TextAnchor::MiddleLeft, FontStyle::Bold);
}

// The position in this list is the aid number that Aid, aidFaces_ and aidWords_ also go by, so a
// new order here needs the same order in Aid.
const char* kAidNames[] = {"Super aim", "Rainbow", "Line bomb", "Bomb"};

// Returns a reference so that one mapping serves both to read a flag and to flip it. It needs a
// level that can be changed, so callers pass their own copy.
bool& Aid(LevelInfo& level, int aid) {
  switch (aid) {
    case 0: return level.IsSuperAimAvailable;
    case 1: return level.IsRainbowBombAvailable;
    case 2: return level.IsHorizontalBombAvailable;
    default: return level.IsCircleBombAvailable;
  }
}

}  // namespace

EditorFieldsPanel& EditorFieldsPanel::Build(Transform& panel, std::shared_ptr<EditorSession> session,
                                            EditorScreen& screen) {
  EditorFieldsPanel& self = panel.gameObject().AddComponent<EditorFieldsPanel>();
  self.session = std::move(session);
  self.screen = &screen;
  // The callbacks capture these Refs and test what Get returns before using it, so a callback that
  // finds no panel or screen does nothing.
  Ref<EditorFieldsPanel> ref = &self;
  Ref<EditorScreen> owner = &screen;
  GameObject& bodyObject = GameObject::Create("Body", &panel);
  UiBuild::Inset(bodyObject, {kInset, kInset}, {kInset, 0});
  Transform& body = bodyObject.transform();

  GameObject& title = GameObject::Create("Title", &body);
  Band(title, 26, 56);
  Label(title, "Level", 40, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
  // The title ends at 26 + 56 = 82, and a gap of 14 gives 96. From here top grows by the height of
  // each block, so resizing one means changing its step too, or the next block overlaps it or
  // drifts away.
  float top = 96;

  self.BuildNumber(body, Number::Level, "Number", 0, top, 0.5f);
  self.BuildNumber(body, Number::Columns, "Columns", 0.5f, top, 0.5f);
  top += kItem;

  Heading(body, "Rows", top);
  GameObject& rows = GameObject::Create("Rows", &body);
  Band(rows, top + kLabelHeight, kFieldHeight, 0, 0.34f);
  Well(rows);
  GameObject& count = GameObject::Create("Count", &rows.transform());
  UiBuild::Inset(count, {0, 0}, {0, 0});
  self.rows_ = &Label(count, "", 34, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
  GameObject& less = GameObject::Create("Remove Row", &body);
  Band(less, top + kLabelHeight, kFieldHeight, 0.34f, 0.67f);
  WordButton(less, "red", "\u2212",  [owner] {
    if (EditorScreen* s = owner.Get()) s->RemoveRow();
  });
  GameObject& more = GameObject::Create("Add Row", &body);
  Band(more, top + kLabelHeight, kFieldHeight, 0.67f, 1);
  WordButton(more, "green", "+",  [owner] {
    if (EditorScreen* s = owner.Get()) s->AddRow();
  });
  top += kItem;

  self.BuildNumber(body, Number::Budget, "Shots", 0, top, 1);
  top += kItem;
  Heading(body, "Star scores", top);
  top += kLabelHeight;
  const Number stars[] = {Number::Star1, Number::Star2, Number::Star3};
  for (int i = 0; i < 3; ++i) {
    GameObject& go = GameObject::Create("Field Star" + std::to_string(i + 1), &body);
    Band(go, top, kFieldHeight, static_cast<float>(i) / 3, static_cast<float>(i + 1) / 3);
    const Number which = stars[i];
    InputField& field = Field(go, "", [ref, which](const std::string& text) {
      if (EditorFieldsPanel* p = ref.Get()) p->CommitNumber(which, text);
    });
    // These three share one heading and so bypass BuildNumber, but they still have to join
    // numbers_, or Refresh would not fill them.
    self.numbers_.push_back({which, &field});
  }
  top += kFieldHeight + 14;

  Heading(body, "Launcher opens with", top);
  GameObject& launcher = GameObject::Create("Field Launcher", &body);
  Band(launcher, top + kLabelHeight, kFieldHeight);
  self.launcher_ = &Field(launcher, "colours, e.g. 1, 3, 3", [ref](const std::string& text) {
    if (EditorFieldsPanel* p = ref.Get()) p->CommitLauncher(text);
  });
  top += kItem;

  Heading(body, "Goals", top);
  GameObject& goals = GameObject::Create("Field Goals", &body);
  Band(goals, top + kLabelHeight, kFieldHeight);
  self.goals_ = &Field(goals, "e.g. c3 x5, r0 x4", [ref](const std::string& text) {
    if (EditorFieldsPanel* p = ref.Get()) p->CommitGoals(text);
  });
  top += kItem;

  Heading(body, "Colours in play", top);
  top += kLabelHeight;
  for (int colour = 0; colour < ColorBubbleTypeCount; ++colour) {
    // Five to a row: colour 7 lands in row 1, column 2, across 0.4 to 0.6 of the width.
    const int row = colour / 5, column = colour % 5;
    GameObject& go = GameObject::Create("Colour " + std::to_string(colour), &body);
    Band(go, top + static_cast<float>(row) * 62, 58, static_cast<float>(column) / 5, static_cast<float>(column + 1) / 5);
    Image& picture = UiBuild::Picture(go, ColorBubble::SpriteName(static_cast<ColorBubbleType>(colour)));
    picture.preserveAspect = true;
    // Added in colour order, since Refresh takes the index in colours_ as the colour number.
    self.colours_.emplace_back(&picture);
    go.AddComponent<Button>().onClick.AddListener([ref, colour] {
      if (EditorFieldsPanel* p = ref.Get()) p->ToggleColour(colour);
    });
  }
  // Room for two rows of 62 and a gap of 14. More than ten colours would start a third row that
  // runs into the aids.
  top += 2 * 62 + 14;

  Heading(body, "Aids", top);
  top += kLabelHeight;
  for (int aid = 0; aid < 4; ++aid) {
    const int row = aid / 2, column = aid % 2;
    GameObject& go = GameObject::Create(std::string("Aid ") + kAidNames[aid], &body);
    Band(go, top + static_cast<float>(row) * (kFieldHeight + 8), kFieldHeight, column * 0.5f, column * 0.5f + 0.5f);
    Button& button = WordButton(go, "green", kAidNames[aid], [ref, aid] {
      if (EditorFieldsPanel* p = ref.Get()) p->ToggleAid(aid);
    });
    self.aidFaces_[static_cast<size_t>(aid)] = go.GetComponent<Image>();
    Text* word = button.GetComponentInChildren<Text>();
    // One size for all four, the longest name's.
    if (word) word->maxSize = 24;
    self.aidWords_[static_cast<size_t>(aid)] = word;
  }
  self.Refresh();
  return self;
}

void EditorFieldsPanel::BuildNumber(Transform& panel, Number which, const char* label, float from, float top,
                                    float width) {
  Heading(panel, label, top, from, from + width);
  GameObject& go = GameObject::Create(std::string("Field ") + label, &panel);
  Band(go, top + kLabelHeight, kFieldHeight, from, from + width);
  Ref<EditorFieldsPanel> ref = this;
  InputField& field = Field(go, "", [ref, which](const std::string& text) {
    if (EditorFieldsPanel* p = ref.Get()) p->CommitNumber(which, text);
  });
  numbers_.push_back({which, &field});
}

// One table serves both directions: CommitNumber takes the limits and the member to write, Refresh
// the member to read. The switch has no default, which lets a compiler warn when a new enumerator
// lacks its case.
EditorFieldsPanel::NumberSpec EditorFieldsPanel::SpecOf(Number which) {
  switch (which) {
    case Number::Level: return {"Number", 0, 100000, &LevelInfo::Number};
    case Number::Columns: return {"Columns", LevelFormat::MinColumns, LevelFormat::MaxColumns, &LevelInfo::Columns};
    case Number::Budget: return {"Shots", 1, kMaxBudget, &LevelInfo::NumBubbles};
    case Number::Star1: return {"Star 1", 0, kMaxScore, &LevelInfo::Star1Score};
    case Number::Star2: return {"Star 2", 0, kMaxScore, &LevelInfo::Star2Score};
    case Number::Star3: return {"Star 3", 0, kMaxScore, &LevelInfo::Star3Score};
  }
  return {"Number", 0, 100000, &LevelInfo::Number};
}

void EditorFieldsPanel::CommitNumber(Number which, const std::string& text) {
  const NumberSpec spec = SpecOf(which);
  // For the budget, "30" passes the check for 1 to 999, sets NumBubbles to 30 and is described as
  // "Shots 30". The description is built for a refused value as well, but Commit then returns
  // before using it.
  const auto parsed = EditorFields::WholeNumber(spec.name, text, spec.min, spec.max);
  const auto member = spec.value;
  Commit(parsed, [member](LevelInfo& level, int value) { level.*member = value; },
         std::string(spec.name) + " " + std::to_string(parsed.value));
}

template <class T, class Set>
void EditorFieldsPanel::Commit(const EditorFields::Parsed<T>& parsed, Set set, const std::string& what) {
  EditorScreen* owner = screen.Get();
  if (!session || !owner) return;
  if (!parsed.ok) {
    owner->Report(parsed.error);
    // Puts the level's value back over the refused text, except in a field that still has focus,
    // which Refresh passes over.
    Refresh();
    return;
  }
  // The setter works on a copy, so the document's own level is not touched here and ApplyEdit
  // receives the complete new level.
  LevelInfo level = session->document.level();
  set(level, parsed.value);
  owner->ApplyEdit(level, what);
}

// A blank field is a valid entry: ColourList returns an empty list with ok set, which clears the
// launcher's colours.
void EditorFieldsPanel::CommitLauncher(const std::string& text) {
  Commit(EditorFields::ColourList("Launcher colours", text),
         [](LevelInfo& level, const std::vector<ColorBubbleType>& colours) { level.predefinedColors = colours; },
         "launcher colours");
}

// The goal list is replaced as a whole. One bad entry therefore leaves all the old goals in place,
// and a blank field removes them.
void EditorFieldsPanel::CommitGoals(const std::string& text) {
  Commit(EditorFields::Goals(text), [](LevelInfo& level, const std::vector<LevelGoal>& goals) { level.Goals = goals; },
         "goals");
}

void EditorFieldsPanel::ToggleColour(int colour) {
  EditorScreen* owner = screen.Get();
  if (!session || !owner) return;
  LevelInfo level = session->document.level();
  auto& colours = level.AvailableColors;
  const auto type = static_cast<ColorBubbleType>(colour);
  // With 1, 3, 5 in play, colour 3 is found and erased, leaving 1, 5; colour 4 is not found and
  // goes in before the 5. The insertion relies on the list already being in ascending order.
  const auto found = std::find(colours.begin(), colours.end(), type);
  if (found != colours.end()) {
    colours.erase(found);
  } else {
    // Kept in ascending order, as levelgen writes them.
    colours.insert(std::upper_bound(colours.begin(), colours.end(), type), type);
  }
  owner->ApplyEdit(level, "colours in play");
}

void EditorFieldsPanel::ToggleAid(int aid) {
  EditorScreen* owner = screen.Get();
  if (!session || !owner) return;
  LevelInfo level = session->document.level();
  Aid(level, aid) = !Aid(level, aid);
  // The flag is flipped by now, so this reads the new state: an aid just turned on gives "Bomb
  // on".
  owner->ApplyEdit(level, std::string(kAidNames[aid]) + (Aid(level, aid) ? " on" : " off"));
}

void EditorFieldsPanel::Refresh() {
  if (!session) return;
  LevelInfo level = session->document.level();
  // Setting the text without notifying keeps a refresh from coming back through the commit
  // callbacks as a new edit.
  auto show = [](const Ref<InputField>& ref, const std::string& text) {
    // A field being typed in keeps what the designer is typing.
    if (InputField* field = ref.Get(); field && !field->isFocused()) field->SetTextWithoutNotify(text);
  };
  for (const NumberField& number : numbers_) show(number.field, std::to_string(level.*SpecOf(number.which).value));
  show(launcher_, EditorFields::ColourListText(level.predefinedColors));
  show(goals_, EditorFields::GoalsText(level.Goals));
  if (Text* rows = rows_.Get()) rows->SetText(std::to_string(level.Rows));
  for (size_t i = 0; i < colours_.size(); ++i) {
    const bool on = std::find(level.AvailableColors.begin(), level.AvailableColors.end(),
                              static_cast<ColorBubbleType>(i)) != level.AvailableColors.end();
    // A colour out of play is dimmed to 22% opacity but not hidden, because its picture is also
    // the button that brings it back.
    if (Image* picture = colours_[i].Get()) picture->SetColor(on ? Color::White() : Color{1, 1, 1, 0.22f});
  }
  // Sprite and word are both set on each pass, replacing the green face and plain name that Build
  // gave every aid whatever its state.
  for (int aid = 0; aid < 4; ++aid) {
    const bool on = Aid(level, aid);
    if (Image* face = aidFaces_[static_cast<size_t>(aid)].Get())
      face->SetSprite(SpriteAtlas::Get(on ? "button_green" : "button_red"));
    if (Text* word = aidWords_[static_cast<size_t>(aid)].Get())
      word->SetText(std::string(on ? "\u2713 " : "\u2717 ") + kAidNames[aid]);
  }
}

}  // namespace Quorrel
