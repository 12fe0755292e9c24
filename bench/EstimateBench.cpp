// The editor's difficulty estimate as the editor runs it: 40 bot runs at average skill on four
// worker processes of the game's own program, polled once a frame, on a typical level (level 267:
// 14 rows, a budget of 19 shots, the median bot run time of the map). Wall time, as the work is
// done by the workers; run it from a release build.
//   BM_LevelEstimate   one whole estimate, from Start to its result
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "devtools/editor/LevelEstimate.h"

namespace Quorrel {
namespace {

void BM_LevelEstimate(benchmark::State& state) {
  const std::filesystem::path content = QUORREL_DEFAULT_CONTENT;
  std::ifstream file(content / "levels" / "267.json", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  EstimateRequest request;
  request.levelText = text.str();
  request.runs = 40;
  request.workers = 4;
  request.gameBinary = QUORREL_GAME_BINARY;
  request.contentDir = content;
  EstimateResult result;
  for (auto _ : state) {
    LevelEstimate estimate;
    if (!estimate.Start(request)) {
      state.SkipWithError("the estimate did not start");
      break;
    }
    std::optional<EstimateResult> done;
    while (!(done = estimate.Poll())) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    result = *done;
    if (!result.error.empty()) {
      state.SkipWithError(result.error.c_str());
      break;
    }
  }
  state.counters["win_rate"] = result.winRate;
  state.counters["suggested_budget"] = result.suggestedBudget;
}
BENCHMARK(BM_LevelEstimate)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace Quorrel
