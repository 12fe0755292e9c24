// One frame of the tween manager with 500 live Move tweens, the load of a busy board settling.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

using namespace Quorrel::Platform;

void BM_TweenFrame500Moves(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject& go = GameObject::Create("bubble" + std::to_string(i));
    go.transform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    // Looping forever keeps every tween live for the whole run.
    Tween::Move(go.transform(), {static_cast<float>(i % 20) + 1, static_cast<float>(i / 20) - 2, 0}, 0.75f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager& tweens = engine.tweens();
  tweens.Update(16667);  // start values captured outside the timed loop
  for (auto _ : state) {
    tweens.Update(16667);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame500Moves)->Arg(500);

}  // namespace
