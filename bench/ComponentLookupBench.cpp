// The component questions the rules ask of a pooled board bubble on every shot: its fall, its
// pool entry, its kind (the last components of the object) and one it does not carry.
#include <benchmark/benchmark.h>

#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "board/Falling.h"
#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Template.h"
#include "platform/render/Animator.h"
#include "platform/time/Engine.h"

namespace Quorrel {
namespace {

class Missing : public Platform::Component {};

void BM_GetComponent_PooledBubble(benchmark::State& state) {
  Platform::Engine engine;
  BubbleTemplates::Register();
  Platform::GameObject* bubble = Platform::Instantiate(BubbleTemplates::ColorBubblePath(ColorBubbleType::Red));
  bubble->AddComponent<Platform::PooledObject>();
  Platform::GameObject& picture = bubble->transform().GetChild(0)->gameObject();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bubble->GetComponent<Falling>());
    benchmark::DoNotOptimize(bubble->GetComponent<Platform::PooledObject>());
    benchmark::DoNotOptimize(bubble->GetComponent<ColorBubble>());
    benchmark::DoNotOptimize(bubble->GetComponent<Missing>());
    benchmark::DoNotOptimize(picture.GetComponent<Platform::Animator>());
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_GetComponent_PooledBubble);

}  // namespace
}  // namespace Quorrel
