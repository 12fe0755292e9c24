// Circle casts as the aim prediction uses them: 31 casts of radius 0.45 fanned across a staggered
// board of 300 bubbles, 11 to a row, between two walls.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/time/Engine.h"

using namespace Quorrel::Platform;

namespace {

// These fill 27 rows of 11 and leave 3 bubbles for a 28th, at y = 12 - 27 × 0.866 ≈ -11.38, still
// above the launcher at -16.
constexpr int kBubbles = 300;
constexpr int kColumns = 11;
constexpr int kCasts = 31;
constexpr float kCastRadius = 0.45f;
const Vector2 kLauncher{0, -16};

// The engine is the first member, so it exists before the constructor body creates objects and is
// destroyed after the other members. The directions are worked out once here, which keeps that
// arithmetic out of the timed loops.
struct BubbleBoard {
  Engine engine;
  GameObject* board = nullptr;
  std::vector<Vector2> directions;

  BubbleBoard() {
    // The bubbles are children of this object, so moving its one transform scrolls them together.
    // The walls are created outside it and stay put.
    board = &GameObject::Create("Board");
    for (int i = 0; i < kBubbles; ++i) {
      int row = i / kColumns, col = i % kColumns;
      auto& go = GameObject::Create("Bubble", &board->transform());
      go.transform().SetLocalPosition({-5.0f + static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f),
                                       12.0f - static_cast<float>(row) * 0.866f, 0});
      go.SetLayer("Bubble");
      go.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    }
    // The inner faces stand at x = ±6. The last bubble of a full shifted row, centred at 5.5 with
    // radius 0.5, just touches the right one.
    for (float x : {-6.25f, 6.25f}) {
      auto& wall = GameObject::Create("Wall");
      wall.transform().SetPosition({x, 0, 0});
      wall.SetLayer("Wall");
      wall.AddComponent<BoxCollider2D>().SetSize({0.5f, 40});
    }
    // The fan steps by 150 / 30 = 5 degrees with both ends included: cast 0 goes at 15°, cast 15
    // straight up at 90° and cast 30 at 165°.
    for (int i = 0; i < kCasts; ++i)
      directions.push_back(Vector2::FromAngleDeg(15.0f + 150.0f * static_cast<float>(i) / (kCasts - 1)));
  }
};

// As the aim prediction casts: one batch per frame, nothing moving between the casts.
void BM_CircleCast31(benchmark::State& state) {
  BubbleBoard world;
  const uint32_t mask = Layers::Mask({"Bubble", "Wall"});
  for (auto _ : state) {
    Physics2D::QueryBatch batch;
    for (Vector2 d : world.directions) {
      RaycastHit2D hit = Physics2D::CircleCast(kLauncher, kCastRadius, d, 40.0f, mask);
      benchmark::DoNotOptimize(hit);
    }
  }
}
BENCHMARK(BM_CircleCast31);

void BM_CircleCastAll31(benchmark::State& state) {
  BubbleBoard world;
  const uint32_t mask = Layers::Mask({"Bubble", "Wall"});
  std::vector<RaycastHit2D> hits;
  size_t total = 0;
  for (auto _ : state) {
    Physics2D::QueryBatch batch;
    for (Vector2 d : world.directions) total += Physics2D::CircleCastNonAlloc(kLauncher, kCastRadius, d, hits, 40.0f, mask);
    benchmark::DoNotOptimize(hits.data());
  }
  // Dividing by the casts here and by the iterations through the flag gives the mean per cast: 620
  // hits in 2 iterations are 620 / 31 / 2 = 10.
  state.counters["hits/cast"] =
      benchmark::Counter(static_cast<double>(total) / kCasts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CircleCastAll31);

// Without a batch every cast checks all 302 transforms.
void BM_CircleCast31Unbatched(benchmark::State& state) {
  BubbleBoard world;
  const uint32_t mask = Layers::Mask({"Bubble", "Wall"});
  for (auto _ : state) {
    for (Vector2 d : world.directions) {
      RaycastHit2D hit = Physics2D::CircleCast(kLauncher, kCastRadius, d, 40.0f, mask);
      benchmark::DoNotOptimize(hit);
    }
  }
}
BENCHMARK(BM_CircleCast31Unbatched);

// The board scrolled since the last frame: the first cast recomputes every shape.
void BM_CircleCast31AfterBoardMoved(benchmark::State& state) {
  BubbleBoard world;
  const uint32_t mask = Layers::Mask({"Bubble", "Wall"});
  float y = 0;
  for (auto _ : state) {
    // Switching between 0 and 0.001 gives the board a new position in each iteration while the
    // geometry stays practically the same. The move comes before the batch opens, so nothing moves
    // between its casts.
    y = y == 0 ? 0.001f : 0;
    world.board->transform().SetPosition({0, y, 0});
    Physics2D::QueryBatch batch;
    for (Vector2 d : world.directions) {
      RaycastHit2D hit = Physics2D::CircleCast(kLauncher, kCastRadius, d, 40.0f, mask);
      benchmark::DoNotOptimize(hit);
    }
  }
}
BENCHMARK(BM_CircleCast31AfterBoardMoved);

void BM_CircleCastAllSingle(benchmark::State& state) {
  BubbleBoard world;
  for (auto _ : state) {
    // One cast with no layer mask and no batch, whose hits come back in a new container instead of
    // a reused vector.
    auto hits = Physics2D::CircleCastAll(kLauncher, kCastRadius, {0.3f, 1}, 40.0f);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_CircleCastAllSingle);

}  // namespace
