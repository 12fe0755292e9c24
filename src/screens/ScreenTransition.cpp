/*
 * Passes the component's scene, duration and colour on to the shared fade.
 */
#include "screens/ScreenTransition.h"

#include "screens/Transition.h"

namespace Quorrel {

void ScreenTransition::PerformTransition() { Transition::LoadLevel(Scene, Duration, Color); }

}  // namespace Quorrel
