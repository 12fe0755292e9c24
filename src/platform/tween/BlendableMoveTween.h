#pragma once
// BlendableMoveTween: moves a transform's world position by an offset, applying each frame only
// the change of its own eased offset since the last frame. Other motion (another blendable move,
// a shake, the game's own Translate) adds on top instead of being overwritten.
#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace Quorrel::Platform {

class Transform;

class BlendableMoveTween final : public TweenCore {
 public:
  BlendableMoveTween(Transform& target, Vector3 by) : target_(&target), by_(by) {}

 protected:
  void OnStart() override { applied_ = {}; }
  void Apply(float eased, int64_t increments) override;

 private:
  Transform* target_;  // valid while the core's link is alive
  Vector3 by_;
  Vector3 applied_{};  // the part of `by_` already added to the position
};

}  // namespace Quorrel::Platform
