/*
 * Passes Fps to the engine once, when the component starts.
 */
#include "services/SetFps.h"

#include "platform/time/Engine.h"

namespace Quorrel {

void SetFps::Start() { Platform::Engine::Get().SetTargetFrameRate(Fps); }

}  // namespace Quorrel
