// Turning the launcher's swap arrow for the software renderer: a 98 × 98 picture, half of it
// covered, turned by an angle that changes every frame as the arrow spins.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/TextureTurner.h"

namespace Quorrel::Platform {
namespace {

void BM_TurnSwapArrow(benchmark::State& state) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 98, 98, 32, SDL_PIXELFORMAT_RGBA32);
  // A ring, opaque white, soft at its edges: about as much cover as the arrow's.
  for (int y = 0; y < 98; ++y)
    for (int x = 0; x < 98; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const float r = std::hypot(static_cast<float>(x) - 48.5f, static_cast<float>(y) - 48.5f);
      const float cover = std::clamp(1.0f - std::fabs(r - 34.0f) / 12.0f, 0.0f, 1.0f);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(cover * 255.0f);
    }
  const TextureTurner::Source source = TextureTurner::Prepare(s);
  SDL_FreeSurface(s);
  std::vector<uint32_t> out;
  SDL_Rect at;
  float angle = 0;
  for (auto _ : state) {
    TextureTurner::Quad q{220.3f, 590.7f, 98, 98, angle, {0, 0, 98, 98}, false, false};
    benchmark::DoNotOptimize(TextureTurner::Turn(source, q, {0, 0, 440, 700}, out, &at));
    angle += 2.4f;
  }
}
BENCHMARK(BM_TurnSwapArrow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Quorrel::Platform
