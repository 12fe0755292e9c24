#include "support/ShootingHarness.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "board/BoardAnchor.h"
#include "board/Bubble.h"
#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/BubbleTemplates.h"
#include "board/FileUtils.h"
#include "board/FxPool.h"
#include "board/GameplayConstants.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"
#include "shooting/Energy.h"
#include "shooting/InputDetector.h"
#include "shooting/Laser2D.h"
#include "shooting/LauncherWiring.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootBubble.h"
#include "shooting/Shooter.h"
#include "shooting/ShotTemplates.h"
#include "shooting/SwapBubble.h"
#include "shooting/SwapBubbleArrowAnim.h"
#include "shooting/TopBound.h"

namespace Quorrel::Testing {

using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

namespace {

constexpr const char* kMarkerTemplate = "Fx/AimMarker";
constexpr float kWallThickness = 2.0f;
// The side walls stand this far outside the screen, so a cast touching one has its centre
// beyond the reflection line.
constexpr float kWallGap = 0.25f;

// Launcher layout in canvas units from the bottom centre of the 1080-wide canvas.
constexpr Vector2 kLabelAt{0, 260};
constexpr Vector2 kPrimaryAt{0, 400};
constexpr Vector2 kSecondaryAt{121, 190};
constexpr Vector2 kSlotSize{110, 110};
constexpr Vector2 kSwapIconSize{420, 420};
constexpr Vector2 kEnergyOrbAt{-380, 250};
constexpr Vector2 kRocketOrbAt{380, 250};

// Looked up by name on each call; null when no screen object exists, in which case a closing popup
// skips the stack clean-up.
TestScreen* FindScreen() {
  GameObject* object = GameObject::Find(GameStringConst::GameScreenObject);
  return object ? object->GetComponent<TestScreen>() : nullptr;
}

}  // namespace

// --- Stand-ins ---

void TestPurchasePopup::Close() {
  // Runs over a copy, because a listener may change closeListeners and invalidate the loop.
  std::vector<std::function<void()>> listeners = closeListeners;
  for (auto& listener : listeners) listener();
  if (TestScreen* screen = FindScreen()) {
    auto& stack = screen->popups;
    // The popup leaves the stack before it is destroyed, so the stack keeps no entry for a closed
    // popup.
    stack.erase(std::remove(stack.begin(), stack.end(), &gameObject()), stack.end());
  }
  Platform::Destroy(gameObject());
}

void TestScreen::UnlockInput() {
  // Input stays locked while boosters or voids are still chaining. The unlocks counter therefore
  // counts only the calls that took effect, not every request.
  if (const Quorrel::GameLogic* rules = logic.Get(); rules && (rules->IsChainingBoosters || rules->IsChainingVoids))
    return;
  inputLocked = false;
  ++unlocks;
}

bool TestScreen::CanPlayerShoot() const {
  const Quorrel::PlayerBubbles* queue = launcher.Get();
  const Quorrel::GameLogic* rules = logic.Get();
  // Missing launcher or rules mean no shooting. The locked flag and the open popups are checked
  // separately, so unlocking input under an open popup still does not allow a shot.
  return queue && queue->NumBubblesLeft() > 0 && !inputLocked && rules && rules->GameStarted && !HasOpenPopup();
}

bool TestScreen::HasOpenPopup() const {
  // Entries are tested as references rather than counted, so one that has gone empty does not hold
  // back shooting.
  return std::any_of(popups.begin(), popups.end(), [](const auto& p) { return static_cast<bool>(p); });
}

void TestScreen::OpenPopup(const std::string& path, std::function<void(GameObject&)> onOpened) {
  openedPopups.push_back(path);
  // The object is named after the last part of the path: "Popups/Buy" gives "Buy". Without a slash
  // rfind returns npos, npos + 1 wraps to 0 and the whole path is the name.
  GameObject& popup = GameObject::Create(path.substr(path.rfind('/') + 1));
  popup.AddComponent<TestPurchasePopup>();
  // Stacked before onOpened runs, so the callback already sees HasOpenPopup() as true.
  popups.emplace_back(&popup);
  if (onOpened) onOpened(popup);
}

void TestScreen::HiddenEnergyUI(std::function<void()> action) {
  energyUiHidden = true;
  cancelAction = std::move(action);
}

void TestScreen::ShowEnergyUI() { energyUiHidden = false; }

void TestScreen::PressCancelButton() {
  ShowEnergyUI();
  // Calls a copy, since the action may reach HiddenEnergyUI() and replace cancelAction while it
  // runs. The stored action is not cleared, so a second press runs it again.
  if (std::function<void()> action = cancelAction) action();
}

void TestScreen::PerformScroll() {
  UnlockInput();
  if (Quorrel::GameLogic* rules = logic.Get()) rules->StartCoroutine(rules->updateAvailableColors());
}

// --- Building ---

std::shared_ptr<LevelInfo> ShootingHarness::ParseLevel(std::string_view json) {
  // A refused level marks the test as failed but still returns null, because EXPECT does not stop
  // the test. The constructor needs a real record, as it reads Columns from it.
  std::shared_ptr<LevelInfo> info = FileUtils::ParseLevel(json, "test level");
  EXPECT_TRUE(info) << "the fixture level was refused";
  return info;
}

ShootingHarness::ShootingHarness(std::shared_ptr<LevelInfo> levelInfo, ShootingHarnessOptions options)
    : levelInfo_(std::move(levelInfo)) {
  world_ = std::make_unique<World>(options.seed);
  // The stocks are saved before any launcher part exists, so a part that reads them while waking
  // or starting finds the test's numbers.
  Platform::PlayerPrefs::SetInt(PlayerBubbles::BoosterCountKey(PurchasableBoosterBubbleType::Energy), options.energyStock);
  Platform::PlayerPrefs::SetInt(PlayerBubbles::BoosterCountKey(PurchasableBoosterBubbleType::Rocket), options.rocketStock);
  BubbleTemplates::Register();
  ShotTemplates::Register();
  Platform::Templates::Register(kMarkerTemplate, [](GameObject& root) {
    auto& particles = root.AddComponent<Platform::ParticleSystem>();
    particles.playOnAwake = false;
  });
  // Bubbles are one tile across, so the radius is half a tile. It is set before the pool is
  // created.
  BubblePool::BubbleRadius = tileSize_ * 0.5f;

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag(Platform::Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0, 0, -10});
  camera_ = &cameraObject.AddComponent<Platform::Camera>();
  const float totalWidth = tileSize_ * static_cast<float>(levelInfo_->Columns);
  // The orthographic size is half the visible height, chosen so that the board exactly fills the
  // width. A board 11 units wide on a 1080 by 1920 screen gives 11 * 1920 / 1080 * 0.5, about
  // 9.78.
  camera_->SetOrthographicSize(totalWidth * static_cast<float>(camera_->pixelHeight()) /
                               static_cast<float>(camera_->pixelWidth()) * 0.5f);

  // The detector routes each press before the aim reads it, so it updates first.
  detector_ = &GameObject::Create("InputDetector").AddComponent<InputDetector>();
  screen_ = &GameObject::Create(GameStringConst::GameScreenObject).AddComponent<TestScreen>();
  bubblePool_ = &BubbleTemplates::CreateBubblePool();
  fxPool_ = &BubbleTemplates::CreateFxPool();
  logic_ = &GameObject::Create("GameLogic").AddComponent<GameLogic>();
  // Without a loadable configuration the harness runs on the default one.
  const GameConfiguration config = GameConfiguration::Load().value_or(GameConfiguration{});
  factory_ = &GameObject::Create("BubbleFactory").AddComponent<BubbleFactory>();

  BuildUi(options);

  // The aim line and the target circle; the line makes its markers when it wakes.
  GameObject& lineObject = GameObject::Create("AimLine");
  // Kept inactive while it is put together, so that markerTemplate is set by the time the line
  // wakes.
  lineObject.SetActive(false);
  lineObject.AddComponent<Platform::LineRenderer>().material = Platform::Material::Create();
  auto& line = lineObject.AddComponent<Laser2D>();
  line.markerTemplate = kMarkerTemplate;
  lineObject.SetActive(true);
  GameObject& circleObject = GameObject::Create("TargetCircle");
  auto& circle = circleObject.AddComponent<Platform::LineRenderer>();
  circle.material = Platform::Material::Create();

  shooter_ = &GameObject::Create("Shooter").AddComponent<Shooter>();
  launcher_ = &GameObject::Create("PlayerBubbles").AddComponent<PlayerBubbles>();

  shooter_->line1 = &line;
  shooter_->circle = &circle;
  screen_->logic = logic_;
  screen_->launcher = launcher_;
  screen_->fx = fxPool_;

  // Wired as the game's scene wires them; the stand-in screen plays the screen and the scroller.
  LauncherParts parts;
  parts.screen = screen_;
  parts.rulesScreen = screen_;
  parts.scroll = screen_;
  parts.config = config;
  parts.logic = logic_;
  parts.factory = factory_;
  parts.bubblePool = bubblePool_;
  parts.fxPool = fxPool_;
  parts.shooter = shooter_;
  parts.launcher = launcher_;
  parts.detector = detector_;
  parts.energyOrb = energyOrb_;
  parts.rocketOrb = rocketOrb_;
  parts.swapIcon = swapIcon_;
  parts.swapBubble = swapBubble_;
  parts.primaryPivot = primaryPivot_;
  parts.secondaryPivot = launcherSecondaryPivot_;
  parts.shotsLeft = launcherLabel_;
  parts.topBar = topBarImage_;
  parts.topBarGroup = topBarGroup_;
  // The parts are passed as pointers, so everything listed above has to exist by now.
  WireLauncher(parts);

  // The board comes before the bounds because the top line is placed from the bubbles in row 0.
  BuildBoard(options.scrolledRows);
  BuildBounds();
  world_->Step();  // every component starts

  // The game must have started and input must be unlocked before CanPlayerShoot() can be true.
  // Waiting for the launcher afterwards lets a test fire as soon as the constructor returns.
  logic_->StartGame();
  launcher_->StartCoroutine(launcher_->SpawnInitialBubbles());
  screen_->UnlockInput();
  EXPECT_TRUE(WaitUntilReady()) << "the launcher never filled";
}

ShootingHarness::~ShootingHarness() = default;

GameObject& ShootingHarness::UiObject(const std::string& name, Platform::Transform* parent, Vector2 anchor,
                                      Vector2 position, Vector2 size, bool image) {
  GameObject& object = GameObject::Create(name, parent);
  Platform::RectTransform& rect = Platform::RectTransform::Of(object);
  // Both anchors are the same point, so the size delta is the object's full size and the position
  // is an offset from that point.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  if (image) object.AddComponent<Platform::Image>();
  return object;
}

Platform::Image& ShootingHarness::Decoration(const std::string& name, Platform::Transform* parent, Vector2 position,
                                             Vector2 size) {
  auto* image = UiObject(name, parent, {0.5f, 0.5f}, position, size, true).GetComponent<Platform::Image>();
  // Takes no hits, so a press on it reaches whatever lies behind, such as an orb's tap area.
  image->raycastTarget = false;
  return *image;
}

Energy& ShootingHarness::BuildOrb(const std::string& name, Vector2 position) {
  GameObject& root = UiObject(name, &canvas_->transform(), {0.5f, 0}, position, {180, 180}, false);
  auto& orb = root.AddComponent<Energy>();
  Platform::Transform* at = &root.transform();
  // Only the tap area and the "+" take hits.
  orb.clickRect = &UiObject("ClickRect", at, {0.5f, 0.5f}, {0, 0}, {170, 170}, true);
  orb.energyBall = &Decoration("Ball", at, {0, 0}, {110, 110}).gameObject();
  orb.Lock = &Decoration("Lock", at, {0, 0}, {90, 90}).gameObject();
  GameObject& badge = Decoration("NumberBg", at, {60, -60}, {60, 60}).gameObject();
  orb.NumeberBg = &badge;
  auto& count = UiObject("Count", &badge.transform(), {0.5f, 0.5f}, {0, 0}, {60, 60}, false).AddComponent<Platform::Text>();
  count.raycastTarget = false;
  orb.progressText = &count;
  // Has the same place and size as the count badge. The badge and its text ignore hits, so a tap
  // there can reach the "+".
  orb.Add = &UiObject("Add", at, {0.5f, 0.5f}, {60, -60}, {60, 60}, true);
  GameObject& toast = Decoration("Toast", at, {0, 150}, {320, 80}).gameObject();
  auto& toastText = UiObject("ToastText", &toast.transform(), {0.5f, 0.5f}, {0, 0}, {320, 80}, false).AddComponent<Platform::Text>();
  toastText.raycastTarget = false;
  orb.energyToast = &toast;
  orb.energyToastText = &toastText;
  toast.SetActive(false);
  return orb;
}

void ShootingHarness::BuildUi(const ShootingHarnessOptions& options) {
  GameObject& canvasObject = GameObject::Create("Canvas");
  // Set before the orbs are built, since BuildOrb() hangs them on this canvas.
  canvas_ = &canvasObject.AddComponent<Platform::Canvas>();
  Platform::Transform* root = &canvasObject.transform();
  const Vector2 bottom{0.5f, 0};

  // Behind the launcher, so presses there meet the UI.
  GameObject& panel = UiObject("LauncherPanel", root, bottom, {0, 300}, {1080, 600}, true);
  // Fully transparent, but still an image that can take hits.
  panel.GetComponent<Platform::Image>()->SetColor(Platform::Color::Clear());

  swapIcon_ = &UiObject("SwapBubblesIcon", root, bottom, kLabelAt, kSwapIconSize, true);
  swapIcon_->AddComponent<Platform::Animator>().SetController("Animators/Button");
  primaryPivot_ = &Platform::RectTransform::Of(UiObject("PrimaryBubblePivot", root, bottom, kPrimaryAt, kSlotSize, false));
  auto& secondaryPivot = Platform::RectTransform::Of(UiObject("SecondaryBubblePivot", root, bottom, kSecondaryAt, kSlotSize, false));
  launcherSecondaryPivot_ = &secondaryPivot;
  auto& label = UiObject("NumBubblesText", root, bottom, kLabelAt, {120, 80}, false).AddComponent<Platform::Text>();
  label.raycastTarget = false;
  launcherLabel_ = &label;

  // The ring and the arrow behind the launcher.
  GameObject& swap = UiObject("SwapBubble", root, bottom, kLabelAt, kSwapIconSize, false);
  swapBubble_ = &swap.AddComponent<SwapBubble>();
  GameObject& ring = UiObject("Ring", &swap.transform(), {0.5f, 0.5f}, {0, 0}, kSwapIconSize, false);
  for (const char* tag : {GameStringConst::BlueQuarterTag, GameStringConst::RedQuarterTag, GameStringConst::YellowQuarterTag,
                          GameStringConst::GreenQuarterTag})
    Decoration(tag, &ring.transform(), {0, 0}, kSwapIconSize).gameObject().SetTag(tag);
  GameObject& arrow = Decoration("Arrow", &swap.transform(), {0, 0}, {200, 200}).gameObject();
  arrow.AddComponent<SwapBubbleArrowAnim>();
  swapBubble_->bulletComponent = &ring;
  swapBubble_->arrow = &arrow;

  energyOrb_ = &BuildOrb("EnergyOrb", kEnergyOrbAt);
  rocketOrb_ = &BuildOrb("RocketOrb", kRocketOrbAt);

  GameObject& topBar = GameObject::Create("TopBar", root);
  Platform::RectTransform& bar = Platform::RectTransform::Of(topBar);
  // Stretched between the top corners with the pivot on the top edge: a width delta of 0 means the
  // full canvas width, and the height hangs down from the top. A topBarHeight of 200 covers the
  // top 200 canvas units.
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, options.topBarHeight});
  bar.SetAnchoredPosition({0, 0});
  topBarImage_ = &topBar.AddComponent<Platform::Image>();
  topBarGroup_ = &topBar.AddComponent<Platform::CanvasGroup>();
}

void ShootingHarness::BuildBoard(int scrolledRows) {
  const LevelInfo& info = *levelInfo_;
  const ScreenLayoutInfo layout = ScreenLayoutInfo::ForBoard(tileSize_, tileSize_, info.Rows, info.Columns);
  const auto pixelHeight = static_cast<float>(camera_->pixelHeight());
  // The pivot heights are fractions of the screen height, turned into pixels and then into world
  // y.
  const float pivotY = camera_->ScreenToWorldPoint({0, GameplayConstants::BottomPivotHeight * pixelHeight, 0}).y;
  const float topAnchor = camera_->ScreenToWorldPoint({0, GameplayConstants::TopPivotHeight * pixelHeight, 0}).y;
  // Row 0 on the top anchor, as the game screen builds it, in the rules' slot geometry.
  const float scrolled = topAnchor - pivotY - layout.TotalHeight +
                         static_cast<float>(scrolledRows) * tileSize_ * GameplayConstants::TileHeightMultiplier;
  // Stored under BoardAnchor's own key before the anchor is requested. Each of the scrolledRows
  // adds one row height to the value; with 0, row 0 sits on the top anchor.
  Platform::PlayerPrefs::SetFloat(BoardAnchor::ScrolledHeightKey, scrolled);
  const BoardAnchor anchor = BoardAnchor::Current(pivotY);
  // Kept so that SlotPosition() can later ask for an anchor with the same pivot.
  pivotY_ = pivotY;

  // The factory is prepared before the first CreateBubble() and finished with
  // PostLevelInitialize() once every bubble is placed.
  factory_->PreLevelInitialize(*levelInfo_);
  level_ = std::make_unique<Level>(info.Rows, info.Columns);
  // Holds a position for every slot, empty ones included, because the rules receive the whole
  // table.
  tilePositions_.assign(static_cast<size_t>(info.Rows), {});
  for (int r = 0; r < info.Rows; ++r)
    for (int c = 0; c < level_->RowWidth(r); ++c)
      tilePositions_[static_cast<size_t>(r)].push_back(LevelUtils::CalculatePosition(*level_, layout, anchor, r, c));

  for (int r = 0; r < info.Rows; ++r) {
    for (int c = 0; c < level_->RowWidth(r); ++c) {
      const auto& row = info.Tiles[static_cast<size_t>(r)].Tiles;
      // A row with fewer tiles than slots is filled up with empty ones: 9 tiles in a row of 11
      // leave columns 9 and 10 without a tile.
      const std::optional<TileInfo> tile = static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : std::nullopt;
      GameObject* object = factory_->CreateBubble(tile, r, c);
      auto* bubble = object ? object->GetComponent<Bubble>() : nullptr;
      // A slot for which no bubble was made stays unoccupied in the level but keeps its entry in
      // tilePositions_.
      if (!bubble) continue;
      const Vector2 at = tilePositions_[static_cast<size_t>(r)][static_cast<size_t>(c)];
      object->transform().SetPosition({at.x, at.y, 0});
      object->SetTag(GameStringConst::BoardBubbleTag);
      level_->Place(*bubble, r, c);
    }
  }
  factory_->PostLevelInitialize(*level_);

  // The shooter, the launcher and the rules get the level only now, when it is fully populated.
  shooter_->Initialize(*level_, tileSize_);
  launcher_->Initialize(*levelInfo_);
  logic_->SetGameInfo(*level_, *levelInfo_, tileSize_, tileSize_, layout.TotalWidth, layout.TotalHeight, tilePositions_);
}

void ShootingHarness::BuildBounds() {
  const auto w = static_cast<float>(camera_->pixelWidth());
  const auto h = static_cast<float>(camera_->pixelHeight());
  const Vector3 bottomLeft = camera_->ScreenToWorldPoint({0, 0, 0});
  const Vector3 bottomRight = camera_->ScreenToWorldPoint({w, 0, 0});
  const float screenHeight = camera_->ScreenToWorldPoint({0, h, 0}).y - bottomLeft.y;

  auto line = [&](const char* name, float y) -> GameObject& {
    GameObject& object = GameObject::Create(name);
    object.SetTag(GameStringConst::TopLine);
    object.SetLayer(GameStringConst::WallLayer);
    object.AddComponent<Platform::BoxCollider2D>().SetSize({2 * bottomRight.x, 0.3f});
    object.AddComponent<TopBound>();
    object.transform().SetPosition({0, y, 0});
    return object;
  };
  // The top line sits 0.6 slot heights above the first bubble of row 0 (0 with row 0 empty).
  float topRow = 0;
  for (int c = 0; c < level_->RowWidth(0); ++c)
    if (const Bubble* b = level_->GetTile(0, c)) {
      topRow = b->transform().position().y;
      break;
    }
  topLine_ = &line("TopLine", topRow + tileSize_ * 0.6f);
  // The collider is 0.3 high, so its upper face lies a full tile below the screen. A falling
  // bubble, one tile across, is just out of sight when it touches the line.
  line("BottomLine", bottomLeft.y - (tileSize_ + 0.15f));

  for (float side : {-1.0f, 1.0f}) {
    GameObject& wall = GameObject::Create(side < 0 ? "LeftWall" : "RightWall");
    wall.SetLayer(GameStringConst::WallLayer);
    wall.AddComponent<Platform::BoxCollider2D>().SetSize({kWallThickness, screenHeight * 2});
    const float edge = side < 0 ? bottomLeft.x : bottomRight.x;
    // The wall is positioned by its centre. With the right edge at 5.5 the centre is at 5.5 + 0.25
    // + 1 = 6.75 and the inner face at 5.75; the left wall mirrors this.
    wall.transform().SetPosition({edge + side * (kWallGap + kWallThickness / 2), 0, 0});
  }
}

// --- Queries ---

Vector2 ShootingHarness::SlotPosition(int row, int column) const {
  // Slots of the built board come from the stored table. Others, such as a row below the last one,
  // are calculated with the rules' layout.
  if (row >= 0 && row < static_cast<int>(tilePositions_.size()) && column >= 0 &&
      column < static_cast<int>(tilePositions_[static_cast<size_t>(row)].size()))
    return tilePositions_[static_cast<size_t>(row)][static_cast<size_t>(column)];
  const BoardAnchor anchor = BoardAnchor::Current(pivotY_);
  return LevelUtils::CalculatePosition(*level_, logic_->layout(), anchor, row, column);
}

Vector3 ShootingHarness::LauncherPosition() const { return shooter_->LauncherPosition(); }

float ShootingHarness::ScreenLeft() const { return camera_->ScreenToWorldPoint({0, 0, 0}).x; }

float ShootingHarness::ScreenRight() const {
  return camera_->ScreenToWorldPoint({static_cast<float>(camera_->pixelWidth()), 0, 0}).x;
}

float ShootingHarness::TopBarY() const { return shooter_->topLineEdge.y; }

float ShootingHarness::TopLineY() const { return topLine_->transform().position().y; }

Vector2 ShootingHarness::AimPointAtAngle(float degrees, float distance) const {
  // Measured from the shooter's own transform, not from LauncherPosition().
  const Vector3 from = shooter_->transform().position();
  return Vector2(from) + Vector2::FromAngleDeg(degrees) * distance;
}

Vector2 ShootingHarness::ToScreen(Vector2 world) const {
  return Vector2(camera_->WorldToScreenPoint({world.x, world.y, 0}));
}

bool ShootingHarness::WaitUntilReady(float maxSeconds) {
  // Ready means a bubble is loaded, no swap is running and input is open. Spawning must also be
  // over, except with one bubble left, when there is no next one to wait for. The result is false
  // if the time runs out first.
  return world_->StepUntil(
      [this] {
        return launcher_->currentBubble && !launcher_->swappingBubbles && !screen_->IsInputLocked() &&
               (!launcher_->spawningNextBubbles || launcher_->NumBubblesLeft() == 1);
      },
      maxSeconds);
}

// --- Input ---

namespace {

// Goes through the engine's input queue in screen pixels, so the UI and the detector meet it as a
// real touch.
void Push(Platform::PointerEvent::Kind kind, Vector2 screen) { Platform::Engine::Get().input().PushTouch(kind, screen); }

}  // namespace

void ShootingHarness::Press(Vector2 world) {
  // Remembered so that Release() lifts the finger where it last was.
  pointer_ = ToScreen(world);
  Push(Platform::PointerEvent::Kind::Down, pointer_);
  world_->Step();
}

void ShootingHarness::MoveTo(Vector2 world) {
  pointer_ = ToScreen(world);
  Push(Platform::PointerEvent::Kind::Move, pointer_);
  world_->Step();
}

void ShootingHarness::Release() {
  Push(Platform::PointerEvent::Kind::Up, pointer_);
  world_->Step();
}

void ShootingHarness::Tap(Vector2 world) {
  Press(world);
  Release();
}

// The move to the same point gives the aim a second frame with the finger down. The finger stays
// down, so the caller must still call Release().
void ShootingHarness::Aim(Vector2 world) {
  Press(world);
  MoveTo(world);
}

ShootingHarness::Shot ShootingHarness::Fire(Vector2 world, float maxSeconds) {
  Shot shot;
  Platform::Ref<GameObject> loaded = launcher_->currentBubble;
  // Cleared first; a bubble placed by an earlier shot would otherwise end the wait below at once.
  logic_->lastPlacedBubble.Reset();
  Aim(world);
  // The prediction and the path are read while the finger is still down, because the release
  // launches the bubble and ends the aim.
  shot.predicted = shooter_->PredictedLandingSlot();
  if (const auto* points = shooter_->line1 ? shooter_->line1->line.Get() : nullptr) shot.path = points->positions();
  Release();
  // The shot counts as fired once the loaded bubble is no longer the launcher's current one. If
  // the release did not launch it, the result keeps its prediction and path but has no landing
  // slot.
  shot.fired = loaded && launcher_->currentBubble != loaded.Get();
  if (!shot.fired) return shot;
  // Placed by the rules, or gone off the screen.
  world_->StepUntil(
      [&] {
        return static_cast<bool>(logic_->lastPlacedBubble) || !loaded || loaded->destroyRequested();
      },
      maxSeconds);
  // A bubble that left the screen, or was still flying when maxSeconds ran out, leaves landed
  // empty.
  if (const Bubble* placed = logic_->lastPlacedBubble.Get()) shot.landed = Slot{placed->Row, placed->Column};
  // The wave, the floating check and the colour refresh run out before the next aim.
  world_->StepSeconds(0.6f);
  // Skipped with no bubbles left or the game decided, when the launcher may not load again and the
  // wait would only use up its time limit.
  if (launcher_->NumBubblesLeft() > 0 && !logic_->GameWon && !logic_->GameLost) WaitUntilReady();
  return shot;
}

}  // namespace Quorrel::Testing
