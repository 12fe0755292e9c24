/*
 * Turns absolute eased progress into relative steps: with by_.x 10, progress 0.3 then 0.5
 * translates by 3, then 2.
 */
#include "platform/tween/BlendableMoveTween.h"

#include "platform/core/Transform.h"

namespace Quorrel::Platform {

void BlendableMoveTween::Apply(float eased, int64_t increments) {
  Vector3 offset = by_ * (static_cast<float>(increments) + eased);
  Vector3 step = offset - applied_;
  applied_ = offset;
  if (step.x != 0 || step.y != 0 || step.z != 0) target_->Translate(step);
}

}  // namespace Quorrel::Platform
