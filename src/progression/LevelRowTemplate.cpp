/*
 * Builds a map row from code and registers the builder as a template. A row is a LevelItemGroup
 * over one panel, and the panel holds six LevelButtons wired to their sprites, images, highlight
 * and locked message. Numbers start empty and positions provisional, because LevelItemGroup sets
 * both when it binds the row to data. Highlight, stars and message start inactive.
 */
#include "progression/LevelRowTemplate.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/LevelButton.h"
#include "progression/LevelItemGroup.h"
#include "progression/LevelSceneBuilder.h"
#include "progression/MapLayout.h"
#include "screens/AnimatedButton.h"
#include "screens/UiBuild.h"

namespace Quorrel::LevelRowTemplate {

using namespace Platform;

namespace {

constexpr const char* kLockedMessage = "Win the levels before this one to open it";
constexpr Vector2 kToastSize{460, 120};
// Wider than the 164-unit button, so the glow shows 63 units beyond it on each side.
constexpr float kHighlightSize = 290;
constexpr float kStarSize = 54;
constexpr Vector2 kMarkerSize{96, 120};
constexpr float kMarkerY = 128;
constexpr float kMarkerBob = 14;

using UiBuild::Decoration;


// Behind the current level a glow and a ring breathe in and out; above it a pin bobs.
void BuildHighlight(LevelButton& button, Transform& parent) {
  GameObject& current = UiBuild::Node("Current", parent, {0, 0}, {kHighlightSize, kHighlightSize});
  GameObject& glow = UiBuild::Node("Glow", current.transform(), {0, 0}, {kHighlightSize, kHighlightSize});
  Decoration(glow, "glow").SetColor({1, 0.86f, 0.35f, 0.95f});
  // The ring is a child of the glow, so the one scale tween below moves both.
  GameObject& ring = UiBuild::Node("Ring", glow.transform(), {0, 0}, {196, 196});
  Decoration(ring, "hint_circle").SetColor({1, 0.95f, 0.6f, 0.9f});
  // Yoyo with -1 loops runs without end: up to 1.12 in 0.7 seconds, then back. At its widest the
  // glow measures about 325 units.
  Tween::Scale(glow.transform(), 1.12f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  // Hung on the outer node and not on the glow, so the pin bobs without being scaled by the
  // breathing.
  GameObject& marker = UiBuild::Node("Marker", current.transform(), {0, kMarkerY}, kMarkerSize);
  Decoration(marker, "map_marker");
  // The pin travels between y = 128 and y = 142, taking 0.55 seconds each way.
  Tween::LocalMoveY(marker.transform(), kMarkerY + kMarkerBob, 0.55f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  current.SetActive(false);
  button.btnBg = &current;
}

void BuildToast(LevelButton& button, Transform& parent, float buttonX) {
  // Kept on the screen next to the outer columns.
  const float half = kToastSize.x * 0.5f;
  const float x = std::clamp(buttonX, -540 + half + 10, 540 - half - 10) - buttonX;
  GameObject& toast = UiBuild::Node("Toast", parent, {x, 150}, kToastSize);
  Decoration(toast, "toast", Image::Type::Sliced);
  GameObject& label = UiBuild::Node("Message", toast.transform(), {0, 4}, {kToastSize.x - 40, kToastSize.y - 20});
  Text& text = label.AddComponent<Text>();
  text.fontSize = 32;
  text.fontStyle = FontStyle::Bold;
  text.SetColor(Color::White());
  text.outline = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.wrap = true;
  // The text takes no presses itself, so it can't block what lies under it.
  text.raycastTarget = false;
  text.SetText(kLockedMessage);
  toast.SetActive(false);
  button.toast = &toast;
}

// Builds the k-th button with its press handling on the root and its visible parts as children.
// Later children are drawn over earlier ones, so the order of the calls matters: highlight at the
// back, then face, number and stars, with the locked message in front.
LevelButton& BuildButton(Transform& parent, int k) {
  // The place on a left-to-right row, from x = -450 for k = 0 to +450 for k = 5. LevelItemGroup
  // moves the root again on binding, mirrored for leftward rows.
  const MapPath::Point p = MapPath::ButtonAt(k);
  const Vector2 at{p.x, p.y};
  GameObject& root = UiBuild::Node("Level" + std::to_string(k + 1), parent, at, {MapLayout::kButtonSize, MapLayout::kButtonSize});
  // The whole square takes the press, not only the painted ball.
  UiBuild::Picture(root, "").SetColor(Color::Clear());
  root.AddComponent<Animator>().SetController("Animators/Button");
  AnimatedButton& press = root.AddComponent<AnimatedButton>();
  LevelButton& button = root.AddComponent<LevelButton>();
  button.playedButtonSprite = SpriteAtlas::Get("map_button_passed");
  button.lockedButtonSprite = SpriteAtlas::Get("map_button_locked");
  button.currentButtonSprite = SpriteAtlas::Get("map_button_current");
  button.yellowStarSprite = SpriteAtlas::Get("star_gold");
  button.greyStarSprite = SpriteAtlas::Get("star_empty");
  Transform& t = root.transform();

  BuildHighlight(button, t);
  // The face is a node of its own because the root's image is the transparent press area.
  GameObject& face = UiBuild::Node("Face", t, {0, 0}, {MapLayout::kButtonSize, MapLayout::kButtonSize});
  button.buttonImage = &Decoration(face, "map_button_passed");
  GameObject& number = UiBuild::Node("Number", t, {0, 8}, {122, 76});
  button.numLevelTextBlue = &UiBuild::Label(number, "", UiBuild::Lettering(58, 30, 4));
  // Pointers to the button's own fields, so one loop can fill star1 to star3 in place.
  Ref<Image>* stars[3] = {&button.star1, &button.star2, &button.star3};
  // The middle star hangs ten units lower than its neighbours.
  const Vector2 starAt[3] = {{-46, -56}, {0, -66}, {46, -56}};
  for (int i = 0; i < 3; ++i) {
    GameObject& star = UiBuild::Node("Star" + std::to_string(i + 1), t, starAt[i], {kStarSize, kStarSize});
    *stars[i] = &Decoration(star, "star_empty");
    star.SetActive(false);
  }
  BuildToast(button, t, at.x);

  // The listener captures a Ref and looks it up at each press, so a press does nothing once the
  // Ref yields null.
  Ref<LevelButton> target = &button;
  press.onClick.AddListener([target] {
    if (LevelButton* b = target.Get()) b->OnButtonPressed();
  });
  return button;
}

void BuildRow(GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({0, MapLayout::kRowHeight});
  LevelItemGroup& row = root.AddComponent<LevelItemGroup>();
  GameObject& panel = GameObject::Create("Panel", &root.transform());
  RectTransform::Of(panel).Stretch();
  // The buttons hang under this panel, not directly under the row, so LevelItemGroup can hide and
  // disable all six through one CanvasGroup.
  row.buttonCanvasPanel = &panel.AddComponent<CanvasGroup>();

  Ref<LevelButton>* buttons[LevelItemGroup::kButtonsPerRow] = {&row.button1, &row.button2, &row.button3,
                                                               &row.button4, &row.button5, &row.button6};
  // button1 must get k = 0 and so on up: LevelItemGroup gives the button in place k the level
  // minLevel + k.
  for (int k = 0; k < LevelItemGroup::kButtonsPerRow; ++k) *buttons[k] = &BuildButton(panel.transform(), k);
}

}  // namespace

// BuildList names this template as the list's cell object, so the scene registers it before it
// builds the list.
void Register() { Templates::Register(kLevelRowTemplate, BuildRow); }

}  // namespace Quorrel::LevelRowTemplate
