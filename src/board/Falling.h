#pragma once
// Falling: on every board bubble, the short scripted fall of a bubble that lost its hold on the
// board. The rules have already taken it out of its slot and scored it; the fall drops it to a
// fixed height near the bottom of the screen, hops it towards the launcher while it fades, shows
// its points, and gives it back to its pool two seconds after the fall began.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace Quorrel::Platform

namespace Quorrel {

namespace Platform {
class ObjectPool;
}

class Falling : public Platform::Component {
 public:
  // Every fall hops to this world point, whatever target the caller names.
  static constexpr Platform::Vector3 kJumpTarget{0.0f, -3.5f, 0.0f};
  // Seconds from the start of the fall until the bubble is back in its pool.
  static constexpr float kReturnDelay = 2.0f;
  // The score a plain drop stands for.
  static constexpr int kPlainDropScore = 50;

  Platform::Ref<Platform::SpriteRenderer> spriteRenderer;  // the picture (child 0), at creation
  Platform::Ref<Platform::CircleCollider2D> circleCollider;  // the bubble's own, at creation
  bool falling = false;
  // World y the fall drops to: the screen point at FallBottomMultipiler of the screen height,
  // measured at creation (0 without a main camera).
  float fallBottomPos = 0;

  // The plain drop of a won level's leftovers: the object leaves the scene for good.
  void Fall();
  // The drop the rules use: with `toTarget` it hops, fades and shows `fallScore` on a label from
  // `objectPool` (may be null); without, the object leaves the scene for good.
  void Fall(Platform::Vector3 fallTargetPosition, bool toTarget, Platform::ObjectPool* objectPool, int fallScore);
  // The animation itself.
  void FadeOutSprite(Platform::Vector3 fallTargetPosition, bool toTarget, Platform::ObjectPool* scoreTextPool,
                     int fallScore);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Cover back to its pool now, the bubble back to its pool after kReturnDelay.
  Platform::Routine cleanUp();
};

}  // namespace Quorrel
