// Board searches on the largest boards the game builds: 30 rows of 12, every slot filled.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/ColorBubble.h"
#include "board/Level.h"
#include "board/LevelUtils.h"
#include "platform/core/GameObject.h"
#include "platform/time/Engine.h"

namespace Quorrel {
namespace {

constexpr int BenchRows = 30;
constexpr int BenchColumns = 12;

struct FullBoard {
  Platform::Engine engine;
  Level level{BenchRows, BenchColumns};

  FullBoard() {
    for (int r = 0; r < level.Rows; ++r)
      for (int c = 0; c < level.RowWidth(r); ++c) {
        auto& bubble = Platform::GameObject::Create("bubble").AddComponent<ColorBubble>();
        bubble.Type = static_cast<ColorBubbleType>((r / 2 + c / 3) % 5);
        level.Place(bubble, r, c);
      }
  }
};

// Everything hangs from row 0: the whole board is one island and nothing floats.
void BM_FindFloatingIslands_FullBoard(benchmark::State& state) {
  FullBoard board;
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(board.level));
}
BENCHMARK(BM_FindFloatingIslands_FullBoard)->Unit(benchmark::kMicrosecond);

// Row 1 emptied: the 28 rows below it form one floating island of 322 bubbles.
void BM_FindFloatingIslands_CutBelowRowOne(benchmark::State& state) {
  FullBoard board;
  for (int c = 0; c < board.level.RowWidth(1); ++c) board.level.ClearTile(1, c);
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(board.level));
}
BENCHMARK(BM_FindFloatingIslands_CutBelowRowOne)->Unit(benchmark::kMicrosecond);

void BM_GetMatches_Group(benchmark::State& state) {
  FullBoard board;
  auto* start = dynamic_cast<ColorBubble*>(board.level.GetTile(15, 5));
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(board.level, *start));
}
BENCHMARK(BM_GetMatches_Group)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Quorrel
