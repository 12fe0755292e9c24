#pragma once
// The runtime's stock clips and controllers: small code-defined motions that every object with
// an Animator can use. Controllers, by path:
//   "Animators/Bubble"  Idle (default), Explode (pop and vanish), Falling (wobble as it drops);
//                       triggers "Explode", "Falling", "Reset" (back to Idle)
//   "Animators/Cover"   Idle, Explode; triggers "Explode", "Reset"
//   "Animators/Button"  Idle, Pressed (squash and spring back, then Idle); trigger "Pressed"
//   "Animators/Popup"   Open (scale in with an overshoot, then Idle), Idle, Close (shrink and
//                       fade); trigger "Close"
//   "Animators/Star"    Idle, Achieved (pop in with a spin); triggers "Achieved", "Reset"
//   "Animators/Shake"   Shake (looping wobble, default), Idle; triggers "Reset", "Shake"
//   "Animators/Pulse"   Pulse (looping gentle throb, default), Idle; triggers "Reset", "Pulse"
// Game code registers its own paths with AnimatorControllers::Register, often reusing these.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/render/AnimatorController.h"

namespace Quorrel::Platform {

class StandardAnimations {
 public:
  static std::shared_ptr<const AnimationClip> Explode();
  static std::shared_ptr<const AnimationClip> Falling();
  static std::shared_ptr<const AnimationClip> Pressed();
  static std::shared_ptr<const AnimationClip> Open();
  static std::shared_ptr<const AnimationClip> Close();
  static std::shared_ptr<const AnimationClip> Achieved();
  static std::shared_ptr<const AnimationClip> Shake();
  static std::shared_ptr<const AnimationClip> Pulse();

  // Every stock controller with its path.
  static std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> Controllers();
};

}  // namespace Quorrel::Platform
