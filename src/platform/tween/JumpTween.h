#pragma once
// JumpTween: moves a transform's world position to an end point in a straight line, with
// `jumps` arcs of height `power` added on top (each arc is |sin| of the eased progress, so the
// arcs keep their shape whatever the ease and land exactly on the end point).
#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace Quorrel::Platform {

class Transform;

class JumpTween final : public TweenCore {
 public:
  JumpTween(Transform& target, Vector3 endValue, float power, int jumps);

 protected:
  void OnStart() override;
  void Apply(float eased, int64_t increments) override;

 private:
  Transform* target_;  // valid while the core's link is alive
  Vector3 endValue_;
  float power_;
  int jumps_;
  Vector3 start_{};    // captured in OnStart
  Vector3 end_{};
};

}  // namespace Quorrel::Platform
