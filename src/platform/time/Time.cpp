/*
 * Reads the current Engine's clock afresh on each call, and aborts through Engine::Get when there
 * is none. Inside a fixed step time() and deltaTime() switch to the fixed clock, while
 * timeMicros() and deltaMicros() keep the frame's values.
 */
#include "platform/time/Time.h"

#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {
const TimeState& State() { return Engine::Get().time(); }
}  // namespace

float Time::time() {
  const TimeState& t = State();
  return MicrosToSeconds(t.inFixedStep ? t.fixedMicros : t.scaledMicros);
}
float Time::deltaTime() {
  const TimeState& t = State();
  return MicrosToSeconds(t.inFixedStep ? kFixedStepMicros : t.deltaMicros);
}
float Time::unscaledTime() { return MicrosToSeconds(State().unscaledMicros); }
float Time::unscaledDeltaTime() { return MicrosToSeconds(State().unscaledDeltaMicros); }
float Time::timeScale() { return State().timeScale; }
// Zero pauses game time; a change made during a frame first affects the next frame's delta.
void Time::SetTimeScale(float scale) { Engine::Get().time().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return State().frameCount; }
int64_t Time::timeMicros() { return State().scaledMicros; }
int64_t Time::deltaMicros() { return State().deltaMicros; }

}  // namespace Quorrel::Platform
