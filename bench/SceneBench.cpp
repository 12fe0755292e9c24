// The whole in-level scene, headless, as `--headless --level N` builds it, on the densest built-in
// level (263 bubbles in 25 rows):
//   BM_AimingFrame      one frame while the player aims: a held finger that moves a little each
//                       frame, so the aim predicts its path and landing slot every frame
//   BM_PlayWholeLevel   the level from the scene's start to its end (won, lost or out of shots),
//                       played by a fixed cycle of shots through the real input path; the
//                       counter sim_fps is simulated frames per second of CPU
//   BM_AimingFrameInWindow  the aiming frame drawn to a real window (run under xvfb-run with
//                       SDL_VIDEODRIVER=x11); wall time, as the renderer may work on threads
//   BM_BotChoose        the bot's decision for one shot: every allowed aim predicted, each
//                       landing valued for both launcher colours
//   BM_BotRun           one whole bot run of the level (average skill, with its budget)
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/FileUtils.h"
#include "board/Level.h"
#include "devtools/AutoPlayer.h"
#include "devtools/ShotsRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Random.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Camera.h"
#include "platform/sdl/NullBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "shooting/Shooter.h"

namespace Quorrel {
namespace {

using namespace Platform;

constexpr int kDenseLevel = 493;
constexpr float kSettleSeconds = 60;

enum class Display { Headless, Window };

// An engine with the in-level scene of `number` loaded and ready for the first shot.
class LevelRun {
 public:
  explicit LevelRun(int number, Display display = Display::Headless) {
    PlayerPrefs::OpenInMemory();
    Random::Seed(1);
    engine_ = std::make_unique<Engine>();
    if (display == Display::Window) {
      SdlBackend::Options window;
      window.openAudio = false;
      auto backend = SdlBackend::Create(*engine_, window, &error_);
      if (!backend) return;
      engine_->SetBackend(std::move(backend));
    } else {
      engine_->SetBackend(std::make_unique<NullBackend>(*engine_));
    }
    LevelRecordLoad loaded = FileUtils::LoadLevelRecord(number);
    if (!loaded.level) {
      error_ = loaded.error;
      return;
    }
    loaded.level->Number = number;
    GameSceneOptions options;
    options.levelFile = std::shared_ptr<const LevelInfo>(std::move(loaded.level));
    RegisterGameScene(engine_->scenes(), options);
    if (!engine_->scenes().LoadSceneNow(kGameSceneName) || !FindGameScreen()) {
      error_ = "the in-level scene could not be built";
      return;
    }
    if (!Shots::WaitUntilSettled(*engine_, kSettleSeconds)) error_ = "the level never became ready to shoot";
  }

  ~LevelRun() {
    engine_.reset();  // the scene goes before the store it writes to
    PlayerPrefs::Close();
  }

  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Engine& engine() { return *engine_; }

  // Finger 0 at a world point, as the touch screen reports it.
  void Touch(PointerEvent::Kind kind, Vector2 world) {
    const Vector3 screen = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    engine_->input().PushTouch(kind, {screen.x, screen.y});
  }

 private:
  std::unique_ptr<Engine> engine_;
  std::string error_;
};

void AimingFrames(benchmark::State& state, Display display) {
  LevelRun scene(kDenseLevel, display);
  if (!scene.ok()) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  GameScreen& screen = *FindGameScreen();
  const Vector2 launcher(screen.Shooter->LauncherPosition());
  constexpr float kReach = 6;
  scene.Touch(PointerEvent::Kind::Down, launcher + Vector2::FromAngleDeg(90) * kReach);
  scene.engine().StepFrames(1);
  // The finger sweeps back and forth between 40 and 140 degrees, half a degree a frame.
  float degrees = 90, step = 0.5f;
  for (auto _ : state) {
    degrees += step;
    if (degrees > 140 || degrees < 40) step = -step;
    scene.Touch(PointerEvent::Kind::Move, launcher + Vector2::FromAngleDeg(degrees) * kReach);
    scene.engine().StepFrames(1);
  }
  if (screen.Shooter->dotsHidden || !screen.Shooter->PredictedLandingSlot())
    state.SkipWithError("the aim was not predicting while the finger was held");
  std::string label = "level " + std::to_string(kDenseLevel) + ", " +
                      std::to_string(screen.Level()->GetAllBubbleCount()) + " bubbles";
  if (display == Display::Window) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    label += std::string(", video driver ") + (driver && *driver ? driver : "default");
  }
  state.SetLabel(label);
}

void BM_AimingFrame(benchmark::State& state) { AimingFrames(state, Display::Headless); }
BENCHMARK(BM_AimingFrame)->Unit(benchmark::kMicrosecond);

void BM_AimingFrameInWindow(benchmark::State& state) { AimingFrames(state, Display::Window); }
BENCHMARK(BM_AimingFrameInWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayWholeLevel(benchmark::State& state) {
  // Up the middle, then fanning out to both sides and off the walls.
  constexpr std::array<float, 11> kAngles = {90, 70, 110, 55, 125, 80, 100, 35, 145, 62, 118};
  int64_t frames = 0;
  int shots = 0;
  Shots::State end = Shots::State::Playing;
  for (auto _ : state) {
    LevelRun scene(kDenseLevel);
    if (!scene.ok()) {
      state.SkipWithError(scene.error().c_str());
      return;
    }
    shots = 0;
    for (size_t i = 0; shots < 500; ++i) {
      GameScreen* screen = FindGameScreen();
      if (!screen || Shots::StateOf(*screen) != Shots::State::Playing) break;
      if (!Shots::Fire(scene.engine(), *screen, kAngles[i % kAngles.size()])) break;
      ++shots;
      if (!Shots::WaitUntilSettled(scene.engine(), kSettleSeconds)) {
        state.SkipWithError("the board did not settle after a shot");
        return;
      }
    }
    const GameScreen* screen = FindGameScreen();
    end = screen ? Shots::StateOf(*screen) : Shots::State::Playing;
    frames += scene.engine().time().frameCount;
  }
  state.counters["sim_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.SetLabel(std::to_string(shots) + " shots, " + Shots::StateName(end));
}
BENCHMARK(BM_PlayWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BotChoose(benchmark::State& state) {
  LevelRun scene(kDenseLevel);
  GameScreen* screen = scene.ok() ? FindGameScreen() : nullptr;
  if (!screen) {
    state.SkipWithError(scene.ok() ? "no game screen" : scene.error().c_str());
    return;
  }
  const BotSkill skill = *BotSkill::Parse("average");
  for (auto _ : state) benchmark::DoNotOptimize(AutoPlayer::Choose(*screen, skill));
}
BENCHMARK(BM_BotChoose)->Unit(benchmark::kMicrosecond);

void BM_BotRun(benchmark::State& state) {
  LevelRun scene(kDenseLevel);
  if (!scene.ok()) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  LevelRecordLoad loaded = FileUtils::LoadLevelRecord(kDenseLevel);
  BotRunOptions options;
  options.skill = *BotSkill::Parse("average");
  long long frames = 0;
  BotRun run;
  for (auto _ : state) {
    Random::Seed(1);
    run = AutoPlayer::PlayRun(scene.engine(), *loaded.level, options);
    frames += run.frames;
  }
  state.counters["sim_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(run.shots) + " shots, " + (run.won ? "won" : "lost"));
}
BENCHMARK(BM_BotRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace Quorrel
