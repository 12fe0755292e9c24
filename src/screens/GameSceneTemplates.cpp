/*
 * Builds pieces of the in-level scene in code instead of loading them from data. Each Build
 * function is given a root object and adds components, children and starting values to it; the two
 * Register functions at the end only file these builders in Templates under their path names.
 * Counters and popups follow one pattern: the component goes on the root, and pointers to the
 * parts it must change later are stored in its fields as those parts are made. Renaming or
 * removing such a field, or skipping its assignment, cuts the component off from its part.
 */
#include "screens/GameSceneTemplates.h"

#include <string>

#include "board/ScoreText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GoalWidget.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/LevelNewBubblePopup.h"
#include "screens/PopupTemplates.h"
#include "screens/ScreenTransition.h"
#include "screens/StartGamePopup.h"
#include "screens/UiBuild.h"
#include "services/GameStringConst.h"
#include "services/SceneNames.h"
#include "shooting/TopBound.h"

namespace Quorrel::GameSceneTemplates {

using namespace Platform;

namespace {

GameObject& Node(const char* name, Transform& parent, Vector2 at, Vector2 size) {
  return UiBuild::Node(name, parent, at, size);
}

using UiBuild::Decoration;
using UiBuild::Label;
using UiBuild::Lettering;

// One goal counter: the goal's picture, the amount still to collect, and a tick over the
// picture once it is done.
template <class W>
void BuildGoal(GameObject& root) {
  // W can be any component with Image, Text and TickImage fields, so every goal kind shares this
  // layout and differs only in its widget class.
  RectTransform::Of(root).SetSizeDelta({160, 84});
  W& widget = root.AddComponent<W>();
  GameObject& icon = Node("Icon", root.transform(), {-38, 0}, {72, 72});
  widget.Image = &Decoration(icon, "");
  GameObject& amount = Node("Amount", root.transform(), {38, 0}, {84, 60});
  UiBuild::LabelStyle amountStyle = Lettering(44);
  amountStyle.alignment = TextAnchor::MiddleLeft;
  widget.Text = &Label(amount, "", amountStyle);
  // The tick sits 16 right of and 18 below the icon's position, so it covers the picture's lower
  // right part and leaves the rest visible.
  GameObject& tick = Node("Tick", root.transform(), {-22, -18}, {48, 48});
  Decoration(tick, "icon_check");
  // Unlike the other two fields, this one takes the whole object and not its image component.
  widget.TickImage = &tick;
}

void BuildScoreText(GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({220, 80});
  Text& text = Label(root, "", Lettering(48));
  // Alpha is 0, so a new label stays unseen until its colour is given a higher alpha.
  text.SetColor(Color{1, 0.93f, 0.55f, 0});
  root.AddComponent<ScoreText>();
}

void BuildTopLine(GameObject& root) {
  root.SetTag(GameStringConst::TopLine);
  root.SetLayer(GameStringConst::WallLayer);
  root.AddComponent<BoxCollider2D>().SetSize({1, 0.3f});
  root.AddComponent<TopBound>();
  // The line is the ceiling of the board: invisible, as the top bar covers it.
  auto& renderer = root.AddComponent<SpriteRenderer>();
  renderer.sprite = SpriteAtlas::Get("trail");
  renderer.SetColor(Color::Clear());
  renderer.sortingLayer = SortingLayer::Board;
}

void BuildAimMarker(GameObject& root) {
  auto& particles = root.AddComponent<ParticleSystem>();
  // Nothing is emitted until the system is told to play; as it loops, it then goes on until
  // stopped. At 14 particles a second living 0.35 to 0.6 seconds, about 5 to 8 are alive at once.
  particles.playOnAwake = false;
  particles.looping = true;
  particles.rateOverTime = 14;
  particles.startLifetime = MinMax(0.35f, 0.6f);
  particles.startSpeed = MinMax(0.2f, 0.6f);
  particles.startSize = MinMax(0.12f, 0.22f);
  particles.shape = ParticleSystem::ShapeType::Circle;
  particles.radius = 0.08f;
  particles.additive = true;
  particles.texture = nullptr;
  // The two colours are the ends of a range from white to pale blue, both at the same alpha.
  particles.startColor = Color{1, 1, 1, 0.9f};
  particles.startColorMax = Color{0.7f, 0.9f, 1, 0.9f};
  particles.sortingLayer = SortingLayer::Effects;
}

// The star that flies from the board to its mark on the score bar, trailing sparks.
void BuildFlyingStar(GameObject& root) {
  // The picture has its own child object so that the 0.6 scale shrinks only the sprite and leaves
  // the root and the tail at full scale.
  GameObject& picture = GameObject::Create("Picture", &root.transform());
  picture.transform().SetLocalScale({0.6f, 0.6f, 1});
  auto& renderer = picture.AddComponent<SpriteRenderer>();
  renderer.sprite = SpriteAtlas::Get("star_gold");
  renderer.sortingLayer = SortingLayer::Overlay;
  GameObject& tail = GameObject::Create("StarTail", &root.transform());
  auto& sparks = tail.AddComponent<ParticleSystem>();
  // 40 sparks a second living 0.25 to 0.45 seconds keep roughly 10 to 18 in the trail.
  sparks.rateOverTime = 40;
  sparks.startLifetime = MinMax(0.25f, 0.45f);
  sparks.startSpeed = MinMax(0.1f, 0.4f);
  sparks.startSize = MinMax(0.08f, 0.18f);
  sparks.shape = ParticleSystem::ShapeType::Circle;
  sparks.radius = 0.15f;
  sparks.startColor = Color{1, 0.85f, 0.3f, 1};
  sparks.startColorMax = Color{1, 1, 0.75f, 1};
  sparks.additive = true;
  sparks.sortingLayer = SortingLayer::Overlay;
  // The tail starts inactive, so no sparks appear until it is switched on.
  tail.SetActive(false);
}

// "Level Completed!" across the screen; it scales in with a small overshoot.
void BuildLevelCompleted(GameObject& root) {
  RectTransform& rect = RectTransform::Of(root);
  rect.SetSizeDelta({900, 240});
  rect.SetAnchoredPosition({0, 120});
  GameObject& ribbon = Node("Ribbon", root.transform(), {0, 0}, {900, 240});
  Decoration(ribbon, "ribbon", Image::Type::Sliced);
  GameObject& label = Node("Label", ribbon.transform(), {0, 22}, {700, 110});
  // Drawn without an outline: the label is re-rasterised at every size while the banner grows.
  Text& text = Label(label, "", Lettering(72));
  text.SetText("Level Completed!");
  text.outline = false;
  // The small scale is set before the tween is created, because the tween names only its end
  // value: it grows from 0.2 to 1 in 0.45 seconds, passing 1 briefly before it settles.
  root.transform().SetLocalScale({0.2f, 0.2f, 1});
  Tween::Scale(root.transform(), 1.0f, 0.45f).SetEase(Ease::OutBack);
}

// --- Level-start popups ---

void BuildLevelGoalsPopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 560});
  LevelGoalsPopup& popup = root.AddComponent<LevelGoalsPopup>();
  popup.titleText = &PopupTemplates::AddTitle(panel, "Level");
  PopupTemplates::AddLabel(panel.transform(), "Goals", {0, 150}, {700, 80}, 56);
  GameObject& inner = Node("GoalsBox", panel.transform(), {0, -60}, {720, 300});
  Decoration(inner, "panel_inner", Image::Type::Sliced);
  GameObject& row = Node("GoalsRow", inner.transform(), {0, 0}, {720, 300});
  // The row has no children yet; the popup gets its transform, while the heading and the box
  // around it stay fixed.
  popup.goalsRow = &row.transform();
}

// The sprite table at the end is filled in order and read by index, so "stone" is 1 and "iron" is
// 7. Add new sprites at the end, since inserting one earlier shifts those after it.
void BuildLevelNewBubblePopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 640});
  LevelNewBubblePopup& popup = root.AddComponent<LevelNewBubblePopup>();
  PopupTemplates::AddTitle(panel, "New Bubble");
  GameObject& bg = Node("BubbleBg", panel.transform(), {0, 0}, {780, 560});
  CanvasGroup& group = bg.AddComponent<CanvasGroup>();
  // The glow, icon, name and description are all children of this group, so raising its single
  // alpha reveals them together. The panel and the title lie outside it and are not hidden.
  group.SetAlpha(0);
  popup.bubbleBg = &group;
  GameObject& glow = Node("Glow", bg.transform(), {0, 110}, {320, 320});
  Decoration(glow, "glow");
  GameObject& icon = Node("Icon", bg.transform(), {0, 110}, {200, 200});
  popup.bubbleIcon = &Decoration(icon, "");
  GameObject& name = Node("Name", bg.transform(), {0, -40}, {700, 80});
  popup.bubbleName = &Label(name, "", Lettering(60));
  popup.bubbleDesc = &PopupTemplates::AddLabel(bg.transform(), "", {0, -160}, {700, 140}, 44);
  popup.bubbleDesc->wrap = true;
  // Index 0 is never shown; the table starts at 1.
  for (const char* sprite : {"bubble_7", "stone", "line_bomb", "sticky", "clone", "ice", "color_bomb", "iron"})
    popup.bubbleSprites.push_back(SpriteAtlas::Get(sprite));
}

void BuildStartGamePopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 620});
  StartGamePopup& popup = root.AddComponent<StartGamePopup>();
  popup.levelText = &PopupTemplates::AddTitle(panel, "Level");
  popup.enabledStarSprite = SpriteAtlas::Get("star_gold");
  // Pointers to the popup's three separate fields let the loop below fill them by index, from left
  // to right.
  Ref<Image>* stars[3] = {&popup.star1Image, &popup.star2Image, &popup.star3Image};
  for (int i = 0; i < 3; ++i) {
    // Gives x of -200, 0 and 200; at 170 wide, the stars stand 30 apart.
    const float x = static_cast<float>(i - 1) * 200;
    // The middle star is raised by 30, which sets the three in a shallow arch.
    const float y = i == 1 ? 120.0f : 90.0f;
    GameObject& star = Node("Star", panel.transform(), {x, y}, {170, 170});
    *stars[i] = &Decoration(star, "star_empty");
  }
  AnimatedButton& play = PopupTemplates::AddRoundButton(panel.transform(), "green", "icon_play", "Play", {0, -140}, 180);
  popup.playButton = &play;
  // Both buttons call methods on this popup, so the component must already exist when they are
  // bound.
  PopupTemplates::Bind(play, popup, &StartGamePopup::OnPlayButtonPressed);
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &Popup::Close);
  ScreenTransition& transition = root.AddComponent<ScreenTransition>();
  transition.Scene = kGameSceneName;
}

}  // namespace

// Scene builds run this again each time, so the same paths are registered repeatedly. Only the
// star is checked first: a star template that is already present is kept, and this one is just the
// fallback.
void RegisterWidgets() {
  Templates::Register(kCollectBubblesGoal, BuildGoal<CollectBubblesGoalWidget>);
  Templates::Register(kCollectCollectablesGoal, BuildGoal<CollectCollectablesGoalWidget>);
  Templates::Register(kCollectLeavesGoal, BuildGoal<CollectLeavesGoalWidget>);
  Templates::Register(kScoreText, BuildScoreText);
  Templates::Register(kTopLine, BuildTopLine);
  Templates::Register(kAimMarker, BuildAimMarker);
  Templates::Register(kLevelCompleted, BuildLevelCompleted);
  // The board's pools name the star; the board itself leaves its look to the scene.
  if (!Templates::Has(kFlyingStar)) Templates::Register(kFlyingStar, BuildFlyingStar);
}

void RegisterLevelStartPopups() {
  Templates::Register(GameStringConst::LevelGoalsPopup, BuildLevelGoalsPopup);
  Templates::Register(GameStringConst::LevelNewBubblePopup, BuildLevelNewBubblePopup);
  Templates::Register(kStartGamePopup, BuildStartGamePopup);
}

}  // namespace Quorrel::GameSceneTemplates
