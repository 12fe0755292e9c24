/*
 * Fixes both end points when the tween starts, then writes a fresh position on each Apply from the
 * lerp, the loop offset and the arc height.
 */
#include "platform/tween/JumpTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"

namespace Quorrel::Platform {

JumpTween::JumpTween(Transform& target, Vector3 endValue, float power, int jumps)
    : target_(&target), endValue_(endValue), power_(power), jumps_(std::max(jumps, 1)) {}

void JumpTween::OnStart() {
  start_ = target_->position();
  end_ = relative ? start_ + endValue_ : endValue_;
}

void JumpTween::Apply(float eased, int64_t increments) {
  Vector3 p = eased >= 1.0f ? end_ : Vector3::Lerp(start_, end_, eased);
  // With increments at 2, a move from 0 to 5 runs from 10 to 15.
  if (increments != 0) p += (end_ - start_) * static_cast<float>(increments);
  if (eased > 0.0f && eased < 1.0f)
    p.y += power_ * std::fabs(std::sin(std::numbers::pi_v<float> * static_cast<float>(jumps_) * eased));
  target_->SetPosition(p);
}

}  // namespace Quorrel::Platform
