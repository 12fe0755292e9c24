// One whole shot on the largest board the game builds (30 rows of 12): the landing, a wave of 40
// red bubbles, and the floating check that drops the 75 bubbles hanging below them. The timed
// steps call the resolution's own operations in the order its routines run them, without the
// waits between them (landing move, 0.01 s per wave step, 0.04 s before the fall); what the
// waits would then do a second time (the routines started along the way find nothing left) and
// the tidying up between shots run untimed.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "board/LevelUtils.h"
#include "board/ScreenLayoutInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/ShotTemplates.h"

namespace Quorrel {
namespace {

constexpr int BenchRows = 30;
constexpr int BenchColumns = 12;
constexpr int LandingRow = 23;
constexpr int LandingColumn = 5;

// Shots are plentiful, so the goal check plays on.
class BenchLauncher : public Platform::Component, public GameLogicLauncher {
 public:
  int32_t NumBubblesLeft() const override { return 99; }
  bool HasBubblesLeftToShoot() const override { return true; }
  Platform::Vector3 LastShotDir() const override { return {0, 1, 0}; }
  Platform::Vector3 getEnergyPosition() const override { return {0, -6, 0}; }
  void OnGameEnded() override {}
  void PlayEndOfGameSequence() override {}
  void OnGameContinued(bool) override {}
  void OnSpecialBubbleShot() override {}
  void changePriSecBubbleIfNeeded() override {}
};

// Rows 20-22 and the left of row 23 are red; everything below them hangs on the red band.
ColorBubbleType ColourAt(int row, int column) {
  const bool red = (row >= 20 && row <= 22) || (row == LandingRow && column < LandingColumn);
  if (red) return ColorBubbleType::Red;
  return static_cast<ColorBubbleType>((row / 2 + column / 3) % 5);  // black … orange, never red
}

struct ShotBoard {
  std::unique_ptr<Platform::Engine> engine;
  Level level{BenchRows, BenchColumns};
  LevelInfo info;
  GameLogic::TilePositions positions;
  BubblePool* pool = nullptr;
  BubbleFactory* factory = nullptr;
  GameLogic* logic = nullptr;

  ShotBoard() {
    Platform::Debug::SetQuiet(true);
    Platform::PlayerPrefs::OpenInMemory();
    engine = std::make_unique<Platform::Engine>();
    BubbleTemplates::Register();
    ShotTemplates::Register();
    // The in-level scene's camera, fitted to the board's width.
    auto& cameraObject = Platform::GameObject::Create("Main Camera");
    cameraObject.SetTag(Platform::Camera::kMainCameraTag);
    cameraObject.AddComponent<Platform::Camera>().SetOrthographicSize(BenchColumns * 2340.0f / 1080.0f * 0.5f);
    pool = &BubbleTemplates::CreateBubblePool();
    FxPool& fx = BubbleTemplates::CreateFxPool();
    logic = &Platform::GameObject::Create("GameLogic").AddComponent<GameLogic>();
    factory = &Platform::GameObject::Create("BubbleFactory").AddComponent<BubbleFactory>();
    factory->GameLogic = logic;
    factory->BubblePool = pool;
    auto& launcher = Platform::GameObject::Create("PlayerBubbles").AddComponent<BenchLauncher>();
    logic->playerBubbles.Set(&launcher);
    logic->bubbleFactory = factory;
    logic->fxPool = &fx;
    logic->gameConfig.DefaultBubbleScore = 10;
    logic->gameConfig.FallBubbleScore = 20;
    info.Rows = BenchRows;
    info.Columns = BenchColumns;
    info.Star1Score = 1000;
    const auto layout = ScreenLayoutInfo::ForBoard(1, 1, BenchRows, BenchColumns);
    logic->SetGameInfo(level, info, layout.TileWidth, layout.TileHeight, layout.TotalWidth, layout.TotalHeight,
                       positions);
    for (int r = 0; r < level.Rows; ++r) {
      positions.emplace_back();
      for (int c = 0; c < level.RowWidth(r); ++c) positions.back().push_back(Position(r, c));
    }
    Refill();
    engine->StepFrames(1);
  }

  ~ShotBoard() {
    engine.reset();
    Platform::PlayerPrefs::Close();
    Platform::Debug::SetQuiet(false);
  }

  Platform::Vector3 Position(int row, int column) const {
    return LevelUtils::CalculatePosition(level, logic->layout(), logic->anchor(), row, column);
  }

  // Every slot but the landing slot holds its bubble again.
  void Refill() {
    for (int r = 0; r < level.Rows; ++r)
      for (int c = 0; c < level.RowWidth(r); ++c) {
        if ((r == LandingRow && c == LandingColumn) || level.GetTile(r, c)) continue;
        ColorBubble* bubble = factory->CreateColorBubble(ColourAt(r, c));
        bubble->gameObject().SetTag("NotShootBubble");
        bubble->transform().SetPosition(Position(r, c));
        level.Place(*bubble, r, c);
      }
  }

  // The resolution of one red shot resting in the landing slot next to (23, 4).
  void Shoot() {
    const Platform::Vector3 rest = Position(LandingRow, LandingColumn);
    Platform::GameObject* shotObject = pool->GetShootColorBubble(ColorBubbleType::Red);
    shotObject->transform().SetPosition(rest);
    auto* shot = shotObject->GetComponent<ShootColorBubble>();
    ColorBubble* landed = factory->CreateColorBubble(ColorBubbleType::Red);
    landed->gameObject().SetTag("NotShootBubble");
    landed->transform().SetPosition(rest);
    logic->HandleMatches(*shot, *landed, *level.GetTile(LandingRow, LandingColumn - 1));
    pool->shootColorPool->ReturnObject(shotObject);

    // The landing move's end.
    logic->RunPostShootingLogic(shot, *landed);
    // The explosion wave, step by step.
    std::vector<Bubble*> group;
    for (const auto& b : logic->currentExplodingBubbles) group.push_back(b.Get());
    for (Bubble* b : logic->SimulatedRingExplodeBubbles(group)) logic->ExplodeWaveBubble(b, true);
    // The floating check after it, and the fall.
    logic->DestroyTiles(logic->TakeFloatingBubbles(), true, true);
  }

  // Lets the falls, effects and leftover routines run out, then rebuilds the board.
  void Tidy() {
    logic->StopAllCoroutines();
    Platform::Time::SetTimeScale(100);
    engine->StepFrames(3);
    Platform::Time::SetTimeScale(1);
    Refill();
    engine->StepFrames(1);
  }
};

void BM_ShotResolution_40BubbleWaveAndFall(benchmark::State& state) {
  ShotBoard board;
  // Warm the pools up so that the timed shots take everything from them; the first shot also
  // shows that the board does what this benchmark says.
  const int32_t before = board.logic->GameState.Score;
  board.Shoot();
  int leftBelow = 0;
  for (int r = 20; r < board.level.RowCount(); ++r)
    for (int c = 0; c < board.level.RowWidth(r); ++c) leftBelow += board.level.GetTile(r, c) ? 1 : 0;
  if (leftBelow != 0 || board.logic->GameState.Score - before != 40 * 10 + 75 * 20) {
    state.SkipWithError("the shot did not clear the red band and drop what hung below it");
    return;
  }
  board.Tidy();
  for (auto _ : state) {
    board.Shoot();
    state.PauseTiming();
    board.Tidy();
    state.ResumeTiming();
  }
  state.counters["falls"] = 75;
}
BENCHMARK(BM_ShotResolution_40BubbleWaveAndFall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Quorrel
