// One full aim prediction (OrientLine2 with its target and hint circles) on a dense board of 20
// rows of 11, with a path that bounces off both side walls before it meets the board: the work
// the aiming controller does every frame the finger moves.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/BoardAnchor.h"
#include "board/ColorBubble.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "board/LevelInfo.h"
#include "board/LevelUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "shooting/Laser2D.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/Shooter.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel {
namespace {

using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

constexpr int kRows = 20;
constexpr int kColumns = 11;
constexpr float kAimDegrees = 20.0f;
const Vector3 kLauncher{0, -7.84f, 0};

// The screen as the aim sees it: it only hands over the rules controller.
class BenchScreen : public Platform::Component, public ShootingScreen {
 public:
  Platform::Ref<Quorrel::GameLogic> logic;
  bool IsInputLocked() const override { return false; }
  void LockInput() override {}
  void UnlockInput() override {}
  bool CanPlayerShoot() const override { return true; }
  bool HasOpenPopup() const override { return false; }
  void CloseLevelCompletedAnimation() override {}
  void OpenPopup(const std::string&, std::function<void(GameObject&)>) override {}
  Quorrel::GameLogic* GetGameLogic() const override { return logic.Get(); }
  // Null, because the scene gives the launcher to the shooter through its own PlayerBubbles field.
  Quorrel::PlayerBubbles* GetPlayerBubbles() const override { return nullptr; }
  FxPool* GetFxPool() const override { return nullptr; }
  bool ScrollLock() const override { return false; }
  void HiddenEnergyUI(std::function<void()>) override {}
  void ShowEnergyUI() override {}
  void SetShowingGuideMask(bool) override {}
};

struct AimScene {
  std::unique_ptr<Platform::Engine> engine;
  Level level{kRows, kColumns};
  LevelInfo info;
  GameLogic::TilePositions positions;
  Shooter* shooter = nullptr;
  Laser2D* line = nullptr;

  AimScene() {
    Platform::PlayerPrefs::OpenInMemory();
    // Built in the body, not as a member initializer, so that the in-memory preferences are open
    // before the engine exists.
    engine = std::make_unique<Platform::Engine>();
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(Platform::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    // The size is half the visible height, so this makes the view 11 units wide at whatever screen
    // shape: 1080 by 2340 pixels gives 11 × 2.1667 × 0.5 ≈ 11.92.
    camera.SetOrthographicSize(kColumns * static_cast<float>(camera.pixelHeight()) / static_cast<float>(camera.pixelWidth()) * 0.5f);

    // The board's lowest row stands at y = 0; the rows above run off the top of the screen, as
    // on a scrolled board.
    const ScreenLayoutInfo layout = ScreenLayoutInfo::ForBoard(1, 1, kRows, kColumns);
    const float pivotY = camera.ScreenToWorldPoint({0, 0.46f * static_cast<float>(camera.pixelHeight()), 0}).y;
    // Stored before the anchor is taken below, with the same pivotY in both. The last term covers
    // the 19 steps between 20 rows, 19 × 0.865 = 16.435, the height of the top row above the
    // lowest.
    Platform::PlayerPrefs::SetFloat(BoardAnchor::ScrolledHeightKey,
                                    -pivotY - layout.TotalHeight + (kRows - 1) * 0.865f);
    const BoardAnchor anchor = BoardAnchor::Current(pivotY);
    positions.resize(kRows);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < level.RowWidth(r); ++c) {
        const Vector2 at = LevelUtils::CalculatePosition(level, layout, anchor, r, c);
        positions[static_cast<size_t>(r)].push_back(at);
        GameObject& object = GameObject::Create("Bubble");
        object.SetLayer("Bubble");
        object.SetTag("NotShootBubble");
        object.transform().SetPosition({at.x, at.y, 0});
        object.AddComponent<Platform::CircleCollider2D>().SetRadius(0.5f);
        auto& bubble = object.AddComponent<ColorBubble>();
        // Colours come in patches two rows high and three columns wide, and the + 1 keeps the
        // values in 1 to 4: row 5, column 7 gives (2 + 2) % 4 + 1 = 1.
        bubble.Type = static_cast<ColorBubbleType>((r / 2 + c / 3) % 4 + 1);
        level.Place(bubble, r, c);
      }
    for (float side : {-1.0f, 1.0f}) {
      GameObject& wall = GameObject::Create("Wall");
      wall.SetLayer("Wall");
      wall.AddComponent<Platform::BoxCollider2D>().SetSize({2, 60});
      // Two units wide and centred at ±6.75, the walls have their inner faces at x = ±5.75. They
      // reach from y = -30 to 30, past both the launcher and the top row.
      wall.transform().SetPosition({side * 6.75f, 0, 0});
    }

    auto& logic = GameObject::Create("GameLogic").AddComponent<GameLogic>();
    info.Rows = kRows;
    info.Columns = kColumns;
    logic.SetGameInfo(level, info, 1, 1, layout.TotalWidth, layout.TotalHeight, positions);
    auto& screen = GameObject::Create("GameScreen").AddComponent<BenchScreen>();
    screen.logic = &logic;

    GameObject& loaded = GameObject::Create("Loaded");
    loaded.SetLayer("Bubble");
    // The shot shares the Bubble layer with the board, so its tag, not its layer, sets it apart
    // from the NotShootBubble tiles.
    loaded.SetTag("ShootBubble");
    loaded.transform().SetPosition(kLauncher);
    loaded.AddComponent<Platform::CircleCollider2D>().SetRadius(0.5f);
    loaded.AddComponent<ShootColorBubble>().SetType(ColorBubbleType::Red);
    auto& launcher = GameObject::Create("PlayerBubbles").AddComponent<PlayerBubbles>();
    launcher.currentBubble = &loaded;

    GameObject& lineObject = GameObject::Create("AimLine");
    lineObject.AddComponent<Platform::LineRenderer>().material = Platform::Material::Create();
    line = &lineObject.AddComponent<Laser2D>();
    auto& circle = GameObject::Create("Circle").AddComponent<Platform::LineRenderer>();
    circle.material = Platform::Material::Create();

    GameObject& aim = GameObject::Create("Shooter");
    aim.transform().SetPosition(kLauncher);
    shooter = &aim.AddComponent<Shooter>();
    shooter->GameScreen = &screen;
    shooter->PlayerBubbles = &launcher;
    shooter->line1 = line;
    shooter->circle = &circle;
    shooter->Initialize(level, 1);
    shooter->shootDir = Vector2::FromAngleDeg(kAimDegrees);
    engine->Step();  // the aim measures the screen when it starts
  }

  // The engine is the first member and would otherwise be destroyed last, after the level, info
  // and positions that its scene was set up with. Resetting it here ends it while they are still
  // alive and before the preferences close.
  ~AimScene() {
    engine.reset();
    Platform::PlayerPrefs::Close();
  }
};

// One untimed call checks the set-up first, so a path of the wrong shape is reported as an error
// instead of being timed. The loop then repeats the same direction with no engine step between
// calls, which leaves the rest of a frame's work out of the measurement.
void BM_OrientLine2_DenseBoardTwoBounces(benchmark::State& state) {
  AimScene scene;
  scene.shooter->OrientLine2(true);
  // The launcher, two wall reflections and the end at the board.
  if (scene.line->line->positionCount() != 4 || scene.shooter->touchedTiles.empty()) {
    state.SkipWithError("the aim does not bounce twice onto the board");
    return;
  }
  for (auto _ : state) {
    scene.shooter->OrientLine2(true);
    benchmark::DoNotOptimize(scene.shooter->touchedTiles.data());
  }
}
BENCHMARK(BM_OrientLine2_DenseBoardTwoBounces)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Quorrel
