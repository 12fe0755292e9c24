#include "platform/sdl/NullBackend.h"

#include "platform/render/RenderWorld.h"

namespace Quorrel::Platform {

int64_t NullBackend::HeadlessFrameMicros(int64_t unscaledMicros) {
  // Same rule as Engine::Step: frame n ends at exactly n/60 s.
  constexpr int64_t kFps = 60;
  int64_t n = unscaledMicros * kFps / 1000000 + 1;
  int64_t target = n * 1000000 / kFps;
  if (target <= unscaledMicros) target = (n + 1) * 1000000 / kFps;
  return target - unscaledMicros;
}

void NullBackend::Render() { engine_.render().UpdateVisibility(); }

int64_t NullBackend::FrameMicros() { return HeadlessFrameMicros(engine_.time().unscaledMicros); }

}  // namespace Quorrel::Platform
