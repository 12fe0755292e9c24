// The level map, headless, as `quorrel` opens it:
//   BM_MapFlingFrame   one frame of a fling from level 1 to level 100,000 and back, again and
//                      again: counters live_cells (rows alive) and cells_made_scrolling (rows made
//                      after the first fill; it must stay 0)
//   BM_MapSceneLoad    building the map scene and its first frame, pictures already loaded
//   BM_MapSceneColdLoad  the same drawn offscreen through SDL (SDL_VIDEODRIVER=dummy), every
//                      picture read from its PNG again: what a player waits for at start-up
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/sdl/NullBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "progression/LevelSceneBuilder.h"
#include "progression/LevelScrollController.h"

namespace Quorrel {
namespace {

using namespace Platform;

class MapRun {
 public:
  explicit MapRun(bool drawn = false) {
    PlayerPrefs::OpenInMemory();
    engine_ = std::make_unique<Engine>();
    if (drawn) {
      SdlBackend::Options offscreen;
      offscreen.offscreen = true;
      offscreen.openAudio = false;
      auto backend = SdlBackend::Create(*engine_, offscreen, &error_);
      if (backend) engine_->SetBackend(std::move(backend));
    } else {
      engine_->SetBackend(std::make_unique<NullBackend>(*engine_));
    }
    RegisterLevelScene(engine_->scenes());
  }
  ~MapRun() {
    engine_.reset();
    PlayerPrefs::Close();
  }
  MapRun(const MapRun&) = delete;
  MapRun& operator=(const MapRun&) = delete;

  bool Open() {
    if (!error_.empty() || !engine_->scenes().LoadSceneNow(kLevelSceneName)) return false;
    engine_->StepFrames(1);
    return FindLevelScrollController() != nullptr;
  }
  Engine& engine() { return *engine_; }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<Engine> engine_;
  std::string error_;
};

void BM_MapFlingFrame(benchmark::State& state) {
  MapRun run;
  if (!run.Open()) {
    state.SkipWithError("the map scene could not be built");
    return;
  }
  LevelScrollController& list = *FindLevelScrollController();
  ScrollRect& scroll = *list.scrollRect();
  const int filled = list.CellsCreated();
  // A glide covers speed ÷ ln(1 / decelerationRate) units: this one overshoots the far end, so
  // the elastic end stops it there.
  const float speed = list.ContentLength() * 2.2f;
  bool up = true;
  int64_t flings = 0;
  for (auto _ : state) {
    if (scroll.velocity().y == 0) {
      // Toward the tail (higher levels) the content of the reversed list moves down.
      scroll.SetVelocity({0, up ? -speed : speed});
      up = !up;
      ++flings;
    }
    run.engine().StepFrames(1);
  }
  state.counters["live_cells"] = static_cast<double>(list.Cells().size());
  state.counters["cells_made_scrolling"] = static_cast<double>(list.CellsCreated() - filled);
  state.counters["flings"] = static_cast<double>(flings);
}
BENCHMARK(BM_MapFlingFrame)->Unit(benchmark::kMicrosecond);

void BM_MapSceneLoad(benchmark::State& state) {
  MapRun run;
  for (auto _ : state) {
    if (!run.Open()) {
      state.SkipWithError("the map scene could not be built");
      return;
    }
  }
}
BENCHMARK(BM_MapSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MapSceneColdLoad(benchmark::State& state) {
  MapRun run(true);
  for (auto _ : state) {
    SpriteAtlas::Reload();
    if (!run.Open()) {
      state.SkipWithError(run.error().empty() ? "the map scene could not be built" : run.error().c_str());
      return;
    }
  }
}
BENCHMARK(BM_MapSceneColdLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Quorrel
