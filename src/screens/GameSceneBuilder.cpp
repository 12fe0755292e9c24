/*
 * Builds the playable level scene from code and makes it loadable by name. BuildScene creates the
 * parts in turn and gathers pointers to them in one Scene record, which the helper builders read
 * and extend. Wire then joins the parts to each other, and the record goes away while the game
 * objects stay. The order matters: a builder that binds a button to the screen or to GameUi needs
 * that object to exist already, and GameUi is reset after Wire has given it its groups.
 * GameSceneOptionsFor prepares the options that RegisterGameScene copies into the scene's builder.
 */
#include "screens/GameSceneBuilder.h"

#include <string>

#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/BubbleTemplates.h"
#include "board/FileUtils.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "screens/AnimatedButton.h"
#include "screens/BuyCoinsWidget.h"
#include "screens/CameraBackdrop.h"
#include "screens/CustomLoopScroll.h"
#include "screens/EndGamePopupTemplates.h"
#include "screens/GameSceneTemplates.h"
#include "screens/GameScreen.h"
#include "screens/GameScroll.h"
#include "screens/GameUi.h"
#include "screens/GuideBuilder.h"
#include "screens/InGameBoosterButton.h"
#include "screens/InGameBoostersWidget.h"
#include "screens/LevelGoalsWidget.h"
#include "screens/PlayPopupTemplates.h"
#include "screens/PopupTemplates.h"
#include "screens/ScoreStarWidget.h"
#include "screens/ScoreWidget.h"
#include "screens/ShopPopupTemplates.h"
#include "screens/SideWall.h"
#include "screens/UiBuild.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"
#include "services/SoundSystem.h"
#include "shooting/Energy.h"
#include "shooting/InputDetector.h"
#include "shooting/Laser2D.h"
#include "shooting/LauncherWiring.h"
#include "shooting/OperateGuide.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RayGuide.h"
#include "shooting/Shooter.h"
#include "shooting/ShotTemplates.h"
#include "shooting/SwapBubble.h"
#include "shooting/SwapBubbleArrowAnim.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Canvas units of the 1080-wide reference layout, from the bottom centre of the canvas.
constexpr Vector2 kLabelAt{0, 250};
// Both bubble slots lie on one circle around the swap ring's centre at kLabelAt, (0, 250). The
// primary is 140 straight above it; the secondary is off by (107, -90), a distance of about 139.8.
// Moving one of the three points means moving the others, or the slots leave the circle.
constexpr Vector2 kPrimaryAt{0, 390};
constexpr Vector2 kSecondaryAt{107, 160};
constexpr Vector2 kSlotSize{110, 110};
constexpr Vector2 kSwapIconSize{300, 300};
constexpr Vector2 kEnergyOrbAt{-390, 330};
constexpr Vector2 kRocketOrbAt{390, 330};
constexpr Vector2 kLineBombButtonAt{-400, 120};
constexpr Vector2 kRainbowButtonAt{400, 120};
constexpr float kTopBarHeight = 220;
constexpr float kBottomBarHeight = 260;
// Side walls stand this far outside the screen, so a cast touching one has its centre beyond
// the reflection line.
constexpr float kWallThickness = 2.0f;
constexpr float kWallGap = 0.25f;
constexpr float kWallHeight = 200.0f;
constexpr int kScoreTextPoolSize = 12;
// Shrinks the 340 by 100 coin counter to about 245 by 72 so that it fits beside the goals.
constexpr float kCoinCounterScale = 0.72f;

// Anchor points as fractions of the parent, with y running upwards. Offsets from kTopLeft
// therefore need a negative y to move down into the parent.
const Vector2 kBottom{0.5f, 0};
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTopLeft{0, 1};

using UiBuild::Anchored;

using UiBuild::Decoration;
using UiBuild::Label;
using UiBuild::Lettering;
using UiBuild::Picture;

// Adds the press animation and the button; the caller gives the object its picture.
AnimatedButton& Button(GameObject& go) {
  go.AddComponent<Animator>().SetController("Animators/Button");
  return go.AddComponent<AnimatedButton>();
}

// C is deduced from both the target and the method, so the method must be declared in the target's
// own class; one inherited from a base fails to compile unless C is spelled out. The listener
// keeps a Ref and skips the call when it yields null.
template <class C>
void OnClick(AnimatedButton& button, C& target, void (C::*method)()) {
  Ref<C> ref = &target;
  button.onClick.AddListener([ref, method] {
    if (C* t = ref.Get()) (t->*method)();
  });
}

// Everything the scene build hands from one part to the next; the launcher's parts are collected
// as LauncherWiring takes them.
struct Scene {
  // These pointers own nothing and are null until the step that builds the part has run, so a
  // builder may read only what earlier steps have set.
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  GameScreen* screen = nullptr;
  GameScroll* scroll = nullptr;
  GameUi* ui = nullptr;
  LauncherParts parts;
  CanvasGroup* operationUI = nullptr;
  CanvasGroup* energyUI = nullptr;
  CanvasGroup* boostersUI = nullptr;
  InGameBoostersWidget* boosters = nullptr;
};

void BuildCamera(Scene& s) {
  GameObject& go = GameObject::Create("Main Camera");
  // The tag marks this as the main camera, the one CameraBackdrop fits its picture to.
  go.SetTag(Camera::kMainCameraTag);
  go.transform().SetPosition({0, 0, -10});
  s.camera = &go.AddComponent<Camera>();
  s.camera->SetBackgroundColor({0.08f, 0.07f, 0.2f, 1});

  GameObject& backdrop = GameObject::Create("Background");
  auto& renderer = backdrop.AddComponent<SpriteRenderer>();
  renderer.sprite = SpriteAtlas::Get("background");
  renderer.sortingLayer = SortingLayer::Background;
  backdrop.AddComponent<CameraBackdrop>();
}

void BuildWalls() {
  for (float side : {-1.0f, 1.0f}) {
    GameObject& wall = GameObject::Create(side < 0 ? "LeftWall" : "RightWall");
    wall.SetLayer(GameStringConst::WallLayer);
    // No position is set here: SideWall receives the side (-1 left, 1 right), the thickness and
    // the gap. The thickness must be the same value the collider gets.
    wall.AddComponent<BoxCollider2D>().SetSize({kWallThickness, kWallHeight});
    auto& placement = wall.AddComponent<SideWall>();
    placement.side = side;
    placement.thickness = kWallThickness;
    placement.gap = kWallGap;
  }
}

// A hidden toast over a bottom-corner control, leaning towards the middle of the screen.
Toast& BuildToast(Transform& control, Vector2 at) {
  // The sideways shift keeps the box on the screen. For a control at x = -400 the toast is centred
  // at -260 and its left edge is at -470, inside the 1080-wide layout's -540; centred on the
  // control it would reach -610.
  GameObject& box = Anchored("Toast", control, kCentre, {at.x < 0 ? 140.0f : -140.0f, 150}, {420, 100});
  Decoration(box, "toast", Image::Type::Sliced);
  GameObject& label = Anchored("ToastText", box.transform(), kCentre, {0, 0}, {380, 90});
  Toast& toast = box.AddComponent<Toast>();
  toast.label = &Label(label, "", Lettering(30));
  // Hidden once its label is wired, so it does not show before something asks for it.
  box.SetActive(false);
  return toast;
}

Energy& BuildOrb(const std::string& name, Transform& parent, Vector2 at, std::string_view picture) {
  GameObject& root = Anchored(name, parent, kBottom, at, {180, 180});
  auto& orb = root.AddComponent<Energy>();
  // The children are created back to front: the click area, the ball, the lock, then the badges.
  Transform& t = root.transform();
  GameObject& click = Anchored("ClickRect", t, kCentre, {0, 0}, {170, 170});
  Picture(click, "booster_slot");
  orb.clickRect = &click;
  GameObject& ball = Anchored("Ball", t, kCentre, {0, 0}, {120, 120});
  Decoration(ball, picture);
  orb.energyBall = &ball;
  GameObject& lock = Anchored("Lock", t, kCentre, {0, 0}, {80, 80});
  Decoration(lock, "lock");
  orb.Lock = &lock;
  GameObject& badge = Anchored("NumberBg", t, kCentre, {58, -58}, {64, 64});
  Decoration(badge, "badge_count");
  orb.NumeberBg = &badge;
  // A child of the badge, so hiding the badge hides the number too.
  GameObject& count = Anchored("Count", badge.transform(), kCentre, {0, 0}, {64, 64});
  orb.progressText = &Label(count, "", Lettering(34));
  // The plus sits exactly where the count badge does, so showing both at once would put it over
  // the number.
  GameObject& add = Anchored("Add", t, kCentre, {58, -58}, {64, 64});
  Decoration(add, "badge_plus");
  orb.Add = &add;
  Toast& toast = BuildToast(t, at);
  // The orb takes the toast's text and box as separate references, so it can set one and show the
  // other.
  orb.energyToastText = toast.label;
  orb.energyToast = &toast.gameObject();
  return orb;
}

void BuildLauncher(Scene& s, Transform& root) {
  GameObject& operation = Anchored("OperationUI", root, kBottom, {0, 0}, {1080, 600});
  // With the pivot on its bottom edge, the 600-high group rises from the canvas's bottom instead
  // of hanging half below it. The constants above then mean the same place inside the group as on
  // the canvas.
  RectTransform::Of(operation).SetPivot({0.5f, 0});
  s.operationUI = &operation.AddComponent<CanvasGroup>();
  Transform& op = operation.transform();

  // Behind the launcher, so presses there meet the UI rather than the aim.
  GameObject& panel = Anchored("LauncherPanel", root, kBottom, {0, kBottomBarHeight * 0.5f}, {1080, kBottomBarHeight});
  Picture(panel, "bottom_bar", Image::Type::Sliced);
  // The panel is created after OperationUI and would draw over it; index 0 moves it to the back.
  panel.transform().SetSiblingIndex(0);

  GameObject& swap = Anchored("SwapBubble", op, kBottom, kLabelAt, kSwapIconSize);
  s.parts.swapBubble = &swap.AddComponent<SwapBubble>();
  GameObject& ring = Anchored("Ring", swap.transform(), kCentre, {0, 0}, kSwapIconSize);
  Decoration(ring, "swap_ring");
  // The colours and tags are matched by index: blue, red, yellow, green. Reorder both arrays
  // together, or a quarter carries the wrong tag for its colour.
  const Color quarterColors[4] = {{0.3f, 0.55f, 1, 1}, {1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.25f, 1}, {0.35f, 0.9f, 0.4f, 1}};
  const char* quarterTags[4] = {GameStringConst::BlueQuarterTag, GameStringConst::RedQuarterTag,
                                GameStringConst::YellowQuarterTag, GameStringConst::GreenQuarterTag};
  for (int i = 0; i < 4; ++i) {
    GameObject& quarter = Anchored(quarterTags[i], ring.transform(), kCentre, {0, 0}, kSwapIconSize);
    quarter.SetTag(quarterTags[i]);
    Decoration(quarter, "swap_ring_quarter").SetColor(quarterColors[i]);
  }
  // Large enough that the number sits in the arrows' hole, small enough to stay inside the
  // circle the two bubbles travel.
  GameObject& arrow = Anchored("Arrow", swap.transform(), kCentre, {0, 0}, {240, 240});
  Decoration(arrow, "icon_swap");
  arrow.AddComponent<SwapBubbleArrowAnim>();
  // The ring and the arrow are handed over separately, so SwapBubble can treat the quarters and
  // the arrows apart.
  s.parts.swapBubble->bulletComponent = &ring;
  s.parts.swapBubble->arrow = &arrow;

  s.parts.swapIcon = &Anchored("SwapBubblesIcon", op, kBottom, kLabelAt, kSwapIconSize);
  // A clear image with no picture: the icon covers the same 300 by 300 area as the ring without
  // being seen.
  Picture(*s.parts.swapIcon, "").SetColor(Color::Clear());
  s.parts.swapIcon->AddComponent<Animator>().SetController("Animators/Button");

  // The two pivots draw nothing; they mark where the launcher's bubbles belong and are passed on
  // as transforms.
  s.parts.primaryPivot = &RectTransform::Of(Anchored("PrimaryBubblePivot", op, kBottom, kPrimaryAt, kSlotSize));
  s.parts.secondaryPivot = &RectTransform::Of(Anchored("SecondaryBubblePivot", op, kBottom, kSecondaryAt, kSlotSize));
  GameObject& label = Anchored("NumBubblesText", op, kBottom, kLabelAt, {140, 90});
  s.parts.shotsLeft = &Label(label, "", Lettering(46));

  // The orbs get a group of their own beside OperationUI, because GameUi receives the two as
  // separate groups.
  GameObject& energy = Anchored("EnergyUI", root, kBottom, {0, 0}, {1080, 600});
  RectTransform::Of(energy).SetPivot({0.5f, 0});
  s.energyUI = &energy.AddComponent<CanvasGroup>();
  s.parts.energyOrb = &BuildOrb("EnergyOrb", energy.transform(), kEnergyOrbAt, "booster_energy");
  s.parts.rocketOrb = &BuildOrb("RocketOrb", energy.transform(), kRocketOrbAt, "booster_rocket");
}

InGameBoosterButton& BuildBoosterButton(Transform& parent, Vector2 at, PurchasableBoosterBubbleType type) {
  // Any type other than Rainbow is named LineBombButton, so a further booster type needs its own
  // case here.
  GameObject& root = Anchored(type == PurchasableBoosterBubbleType::Rainbow ? "RainbowButton" : "LineBombButton", parent,
                          kBottom, at, {170, 170});
  // The root image is clear, since the visible slot is one of the two backgrounds below, while the
  // press animation and button stay on the root whichever of them shows.
  Picture(root, "").SetColor(Color::Clear());
  AnimatedButton& press = Button(root);
  auto& button = root.AddComponent<InGameBoosterButton>();
  button.boosterBubbleType = type;
  Transform& t = root.transform();
  GameObject& normal = Anchored("Normal", t, kCentre, {0, 0}, {170, 170});
  Decoration(normal, "booster_slot");
  button.normalBackgroundImage = &normal;
  GameObject& locked = Anchored("Locked", t, kCentre, {0, 0}, {170, 170});
  Decoration(locked, "booster_slot_locked");
  // The padlock is a child of the locked background, so it appears and disappears with it.
  GameObject& padlock = Anchored("Lock", locked.transform(), kCentre, {0, 0}, {80, 80});
  Decoration(padlock, "lock");
  button.lockedBackgroundImage = &locked;
  GameObject& booster = Anchored("Booster", t, kCentre, {0, 4}, {110, 110});
  // Starts without a picture; the booster sprites are given to InGameBoostersWidget in
  // BuildBoosters.
  button.boosterImage = &Decoration(booster, "");
  GameObject& more = Anchored("More", t, kCentre, {56, -56}, {64, 64});
  Decoration(more, "badge_plus");
  button.moreImage = &more;
  GameObject& amount = Anchored("Amount", t, kCentre, {56, -56}, {64, 64});
  Decoration(amount, "badge_count");
  button.amountImage = &amount;
  // Unlike the orb's number, this text is a sibling of its badge, so hiding amountImage does not
  // hide it. The plus, the badge and the text share one spot.
  GameObject& amountLabel = Anchored("AmountText", t, kCentre, {56, -56}, {64, 64});
  button.amountText = &Label(amountLabel, "", Lettering(34));
  button.lockedToast = &BuildToast(t, at);
  OnClick(press, button, &InGameBoosterButton::OnButtonPressed);
  return button;
}

void BuildBoosters(Scene& s, Transform& root) {
  GameObject& group = Anchored("BoostersUI", root, kBottom, {0, 0}, {1080, 300});
  RectTransform::Of(group).SetPivot({0.5f, 0});
  s.boostersUI = &group.AddComponent<CanvasGroup>();
  s.boosters = &group.AddComponent<InGameBoostersWidget>();
  // Line bomb first, rainbow second, the same order as the buttons added below. Wire relies on
  // that order when it takes buttons[0] as the line bomb and buttons[1] as the rainbow.
  s.boosters->boosterSprites = {SpriteAtlas::Get("booster_line_bomb"), SpriteAtlas::Get("booster_rainbow")};
  s.boosters->buttons.emplace_back(
      &BuildBoosterButton(group.transform(), kLineBombButtonAt, PurchasableBoosterBubbleType::HorizontalBomb));
  s.boosters->buttons.emplace_back(
      &BuildBoosterButton(group.transform(), kRainbowButtonAt, PurchasableBoosterBubbleType::Rainbow));
}

ScoreWidget& BuildScoreBar(Transform& bar) {
  GameObject& root = Anchored("ScoreWidget", bar, kTopLeft, {640, -78}, {560, 120});
  auto& widget = root.AddComponent<ScoreWidget>();
  Transform& t = root.transform();

  GameObject& frame = Anchored("Frame", t, kCentre, {-70, 0}, {400, 56});
  Decoration(frame, "score_bar_frame", Image::Type::Sliced);
  // The fill's left edge is its local x, so the star marks can be placed along it.
  GameObject& fill = Anchored("Fill", t, kCentre, {-260, 0}, {380, 40});
  // With a left-edge pivot the bar runs from x = -260 to 120, leaving 10 at each end of the frame,
  // which spans -270 to 130.
  RectTransform::Of(fill).SetPivot({0, 0.5f});
  Image& fillImage = Decoration(fill, "score_bar_fill", Image::Type::Filled);
  fillImage.fillMethod = Image::FillMethod::Horizontal;
  // Starts empty, so no progress shows before the first score.
  fillImage.SetFillAmount(0);
  widget.progressBarImage = &fillImage;

  Ref<ScoreStarWidget>* marks[3] = {&widget.star1Image, &widget.star2Image, &widget.star3Image};
  Ref<ParticleSystem>* bursts[3] = {&widget.star1Particles, &widget.star2Particles, &widget.star3Particles};
  for (int i = 0; i < 3; ++i) {
    // The three marks are all created at the centre; their places along the bar are set later
    // through the widget's references.
    GameObject& mark = Anchored("Star" + std::to_string(i + 1), t, kCentre, {0, 0}, {64, 64});
    RectTransform::Of(mark).SetPivot({0, 0});
    auto& star = mark.AddComponent<ScoreStarWidget>();
    star.Image = &Decoration(mark, "star_empty");
    star.OnSprite = SpriteAtlas::Get("star_gold");
    star.OffSprite = SpriteAtlas::Get("star_empty");
    mark.AddComponent<Animator>().SetController("Animators/Star");
    *marks[i] = &star;
    GameObject& burst = Anchored("Burst", mark.transform(), kCentre, {0, 0}, {64, 64});
    auto& particles = burst.AddComponent<ParticleSystem>();
    // A burst waits until it is played, then throws 18 particles at once: there is no steady rate,
    // and without looping it ends by itself.
    particles.playOnAwake = false;
    particles.looping = false;
    particles.duration = 0.5f;
    particles.rateOverTime = 0;
    particles.bursts = {{0, 18}};
    particles.startSpeed = MinMax(1.5f, 3.0f);
    particles.startLifetime = MinMax(0.3f, 0.6f);
    particles.startSize = MinMax(0.1f, 0.25f);
    particles.shape = ParticleSystem::ShapeType::Circle;
    particles.startColor = Color{1, 0.85f, 0.3f, 1};
    particles.startColorMax = Color{1, 1, 0.7f, 1};
    particles.additive = true;
    particles.sortingLayer = SortingLayer::Overlay;
    *bursts[i] = &particles;
  }

  // Five reels, ten-thousands first, at the right end of the bar.
  Ref<CustomLoopScroll>* reels[5] = {&widget.wan, &widget.qian, &widget.bai, &widget.shi, &widget.ge};
  // The reels are 52 wide and 52 apart, so they touch, with centres at 170, 222, 274, 326 and 378.
  // The first begins at 144, clear of the frame's right end at 130. Five reels can show up to
  // 99999.
  for (int i = 0; i < 5; ++i) *reels[i] = &CustomLoopScroll::Create(t, {170.0f + 52.0f * static_cast<float>(i), 0}, {52, 70});
  return widget;
}

void BuildTopBar(Scene& s, Transform& root) {
  GameObject& bar = GameObject::Create("TopBar", &root);
  RectTransform& rect = RectTransform::Of(bar);
  // Anchored to both top corners, so the bar takes the canvas's width and the size delta fixes its
  // height alone.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, kTopBarHeight});
  rect.SetAnchoredPosition({0, 0});
  s.parts.topBar = &Picture(bar, "top_bar", Image::Type::Sliced);
  s.parts.topBarGroup = &bar.AddComponent<CanvasGroup>();
  s.screen->TopBar = &rect;
  Transform& t = bar.transform();

  GameObject& pause = Anchored("PauseButton", t, kTopLeft, {90, -95}, {130, 130});
  Picture(pause, "button_round_orange");
  GameObject& pauseIcon = Anchored("Icon", pause.transform(), kCentre, {0, 2}, {70, 70});
  Decoration(pauseIcon, "icon_pause");
  // Binds to the screen, which is why BuildScene creates GameScreen before the top bar.
  OnClick(Button(pause), *s.screen, &GameScreen::OnPauseButtonPressed);

  GameObject& levelBox = Anchored("LevelBox", t, kTopLeft, {250, -95}, {170, 150});
  GameObject& caption = Anchored("Caption", levelBox.transform(), kCentre, {0, 32}, {170, 50});
  Label(caption, "Level", Lettering(34));
  GameObject& number = Anchored("LevelNum", levelBox.transform(), kCentre, {0, -22}, {170, 70});
  s.screen->LevelNum = &Label(number, "1", Lettering(58, 22));

  ScoreWidget& score = BuildScoreBar(t);
  s.ui->ScoreWidget = &score;
  // The daily caption is centred on the same point as the score widget, so it starts hidden;
  // GameUi gets both and can show one in place of the other.
  GameObject& daily = Anchored("DailyText", t, kTopLeft, {640, -78}, {520, 90});
  Label(daily, "Daily Challenge", Lettering(54));
  daily.SetActive(false);
  s.ui->DailyText = &daily;

  GameObject& goals = Anchored("LevelGoals", t, kTopLeft, {570, -170}, {420, 90});
  auto& goalsWidget = goals.AddComponent<LevelGoalsWidget>();
  // Goals are given as template names, not objects, so those templates must be registered under
  // the same constants.
  goalsWidget.CollectBubblesGoalTemplate = GameSceneTemplates::kCollectBubblesGoal;
  goalsWidget.CollectCollectablesGoalTemplate = GameSceneTemplates::kCollectCollectablesGoal;
  goalsWidget.CollectLeavesGoalTemplate = GameSceneTemplates::kCollectLeavesGoal;
  // The sprite at index i is "bubble_i", so the list can be indexed by the colour's number; adding
  // to it out of order would break that.
  for (int i = 0; i < ColorBubbleTypeCount; ++i) goalsWidget.BubbleSprites.push_back(SpriteAtlas::Get("bubble_" + std::to_string(i)));
  goalsWidget.CollectableSprites.push_back(SpriteAtlas::Get("collectable_fish"));
  goalsWidget.LeafSprite = SpriteAtlas::Get("leaf");
  s.screen->LevelGoalsWidget = &goalsWidget;

  // The player's coins stay in view during play; the "+" opens the coin shop.
  BuyCoinsWidget& coins = BuyCoinsWidget::Create(t, {0, 0});
  RectTransform& coinsRect = RectTransform::Of(coins.gameObject());
  // Create places the counter from its parent's centre. Moving the anchors to the top left changes
  // what the position is measured from, so the real position is set afterwards.
  coinsRect.SetAnchors(kTopLeft, kTopLeft);
  coinsRect.SetAnchoredPosition({928, -170});
  coins.transform().SetLocalScale({kCoinCounterScale, kCoinCounterScale, 1});
}

void BuildCancelButton(Scene& s, Transform& root) {
  // Takes the energy orb's place and is a little smaller (150 against 180), and stays hidden until
  // it is needed.
  GameObject& cancel = Anchored("CancelButton", root, kBottom, kEnergyOrbAt, {150, 150});
  Picture(cancel, "button_round_red");
  GameObject& icon = Anchored("Icon", cancel.transform(), kCentre, {0, 2}, {80, 80});
  Decoration(icon, "icon_close");
  OnClick(Button(cancel), *s.ui, &GameUi::PressCancelButton);
  s.ui->cancelButton = &cancel;
  cancel.SetActive(false);
}

void BuildAim(Scene& s) {
  GameObject& lineObject = GameObject::Create("AimLine");
  // Switched off while its parts are added, so the line wakes only after its material and marker
  // template are set. Activating it earlier would start it half configured.
  lineObject.SetActive(false);
  auto& lineRenderer = lineObject.AddComponent<LineRenderer>();
  lineRenderer.material = Material::Create();
  lineRenderer.sortingLayer = SortingLayer::Effects;
  auto& line = lineObject.AddComponent<Laser2D>();
  line.markerTemplate = GameSceneTemplates::kAimMarker;
  lineObject.SetActive(true);
  GameObject& circleObject = GameObject::Create("TargetCircle");
  auto& circle = circleObject.AddComponent<LineRenderer>();
  circle.material = Material::Create();
  circle.sortingLayer = SortingLayer::Effects;

  // The shooter is made last because it takes references to the line and circle built above.
  s.parts.shooter = &GameObject::Create("Shooter").AddComponent<Shooter>();
  s.parts.shooter->line1 = &line;
  s.parts.shooter->circle = &circle;
}

void Wire(Scene& s) {
  GameScreen& screen = *s.screen;
  // Wire reads nearly everything in the record, so it must run after the other builders; a part
  // still null here would be passed on as null or dereferenced.
  screen.GameLogic = s.parts.logic;
  screen.GameScroll = s.scroll;
  screen.Shooter = s.parts.shooter;
  screen.BubbleFactory = s.parts.factory;
  screen.BubblePool = s.parts.bubblePool;
  screen.FxPool = s.parts.fxPool;
  screen.GameUi = s.ui;
  screen.PlayerBubbles = s.parts.launcher;
  screen.inGameBoostersWidget = s.boosters;
  screen.TopLineTemplate = GameSceneTemplates::kTopLine;
  screen.LevelCompletedAnimationTemplate = GameSceneTemplates::kLevelCompleted;
  // The widget and the scroll also get a reference back to the screen, as links in both directions
  // are needed.
  s.boosters->gameScreen = &screen;

  s.scroll->gameScreen = &screen;
  s.scroll->playerBubbles = s.parts.launcher;

  s.ui->operationUI = s.operationUI;
  s.ui->energyUI = s.energyUI;
  s.ui->boostersUI = s.boostersUI;
  s.ui->swapBubbleComponent = &s.parts.swapBubble->gameObject();

  LauncherParts& parts = s.parts;
  parts.screen = &screen;
  parts.rulesScreen = &screen;
  parts.scroll = s.scroll;
  // Taken from the screen, so the screen's configuration must be loaded before Wire runs.
  parts.config = screen.GameConfig;
  parts.lineBombButton = &s.boosters->buttons[0]->gameObject();
  parts.rainbowButton = &s.boosters->buttons[1]->gameObject();
  // Called once the record's launcher parts are complete; parts added to it later would not reach
  // the launcher.
  WireLauncher(parts);
  // What only the player's scene has: the score display and the floating score labels.
  parts.logic->gameUi = s.ui;
  parts.logic->scoreTextPool = screen.ScoreTextPool;
}

void BuildScene(const GameSceneOptions& options) {
  // Templates come first, because the widgets, pools and popups below refer to them by name.
  RegisterGameSceneTemplates();
  Scene s;
  // Before the screen: its start binds the effects to this scene's sound system.
  SoundSystem::CreateSceneSound();
  BuildCamera(s);
  BuildWalls();

  GameObject& canvasObject = GameObject::Create("Canvas");
  s.canvas = &canvasObject.AddComponent<Canvas>();
  s.canvas->sortingLayer = SortingLayer::UI;
  Transform& root = canvasObject.transform();

  // The launcher routes each press before the aim reads it, so it updates first.
  s.parts.detector = &GameObject::Create("InputDetector").AddComponent<InputDetector>();
  // The object's name matters: FindGameScreen looks the screen up by this same constant.
  GameObject& screenObject = GameObject::Create(GameStringConst::GameScreenObject);
  s.screen = &screenObject.AddComponent<GameScreen>();
  s.screen->Canvas = s.canvas;
  s.screen->LevelFileRecord = options.levelFile;
  // If no configuration can be loaded, the screen keeps its default one.
  if (std::optional<GameConfiguration> config = GameConfiguration::Load()) s.screen->GameConfig = *config;
  s.scroll = &screenObject.AddComponent<GameScroll>();
  s.ui = &GameObject::Create("GameUi").AddComponent<GameUi>();

  s.parts.bubblePool = &BubbleTemplates::CreateBubblePool();
  s.parts.fxPool = &BubbleTemplates::CreateFxPool();
  s.parts.logic = &GameObject::Create("GameLogic").AddComponent<GameLogic>();
  s.parts.factory = &GameObject::Create("BubbleFactory").AddComponent<BubbleFactory>();

  // Score labels float over the board, under the interface.
  GameObject& labels = GameObject::Create("ScoreTextPool", &root);
  RectTransform::Of(labels).Stretch();
  // The pool object is a stretched child of the canvas, so the labels it holds use canvas
  // coordinates. It is created before the bars, which puts it behind them.
  auto& labelPool = labels.AddComponent<Platform::ObjectPool>();
  labelPool.Template = GameSceneTemplates::kScoreText;
  labelPool.InitialSize = kScoreTextPoolSize;
  s.screen->ScoreTextPool = &labelPool;

  // The launcher's ring, orbs and bar lie under the world's bubbles, so the launcher bubbles and
  // the special shots sit on top of them; the rest of the interface covers the board.
  GameObject& launcherLayer = GameObject::Create("LauncherLayer", &root);
  RectTransform::Of(launcherLayer).Stretch();
  Canvas& launcherCanvas = launcherLayer.AddComponent<Canvas>();
  // Lets this nested canvas sort on its own layer instead of following the parent canvas, which is
  // on the UI layer.
  launcherCanvas.overrideSorting = true;
  launcherCanvas.sortingLayer = SortingLayer::Default;
  BuildLauncher(s, launcherLayer.transform());
  BuildBoosters(s, root);
  BuildTopBar(s, root);
  BuildCancelButton(s, root);
  BuildAim(s);
  s.parts.launcher = &GameObject::Create("PlayerBubbles").AddComponent<PlayerBubbles>();
  // The guides take the shooter and the detector, so BuildAim must have run by now.
  const GuideBuilder::Guides guides = GuideBuilder::Build(root, *s.parts.shooter, *s.parts.detector);
  s.screen->rayGuide = guides.ray;
  s.screen->operateGuide = guides.operation;
  s.screen->TutorialsEnabled = options.tutorials;
  Wire(s);
  // Hidden until the opening pan ends.
  s.ui->Reset();
}

}  // namespace

void BuildGameScene(const GameSceneOptions& options) { BuildScene(options); }

// Runs at each build of the scene, so every registration called here must tolerate being repeated
// for the same name.
void RegisterGameSceneTemplates() {
  BubbleTemplates::Register();
  ShotTemplates::Register();
  PopupTemplates::Register();
  EndGamePopupTemplates::Register();
  GameSceneTemplates::RegisterWidgets();
  GameSceneTemplates::RegisterLevelStartPopups();
  PlayPopupTemplates::Register();
  ShopPopupTemplates::Register();
}

void RegisterGameScene(SceneManager& scenes, GameSceneOptions options) {
  // The options are captured by value, so the caller's copy may go away and each load of the scene
  // uses the same settings.
  scenes.Register(kGameSceneName, [options](Platform::Scene&) { BuildGameScene(options); });
}

// Chooses what to play. A level file wins over a level number; with neither, the stored selection
// is left as it is. A file that cannot be loaded gives nullopt and fills `error`, which is
// otherwise untouched.
std::optional<GameSceneOptions> GameSceneOptionsFor(const std::string& levelFile, std::optional<int> level,
                                                    std::string& error) {
  GameSceneOptions options;
  if (!levelFile.empty()) {
    LevelRecordLoad loaded = FileUtils::LoadLevelFile(levelFile);
    if (!loaded.level) {
      error = loaded.error;
      return std::nullopt;
    }
    // The record becomes shared and read-only, so the copies of the options made for the scene
    // refer to one level instead of duplicating it.
    options.levelFile = std::shared_ptr<const LevelInfo>(std::move(loaded.level));
  } else if (level) {
    // A level number travels through the stored preferences, not the options, so it replaces the
    // player's last selected level.
    PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, *level);
  }
  return options;
}

// Returns null both when no object has that name and when the one found has no GameScreen, so
// callers must check.
GameScreen* FindGameScreen() {
  GameObject* object = GameObject::Find(GameStringConst::GameScreenObject);
  return object ? object->GetComponent<GameScreen>() : nullptr;
}

}  // namespace Quorrel
