#pragma once
// RocketBubble: the rocket shot. It flies straight without bouncing and destroys every bubble it
// enters, through the whole board, until it crosses the left, right or top edge of the screen;
// then it goes back to its pool and the launcher returns to normal.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shooting/SpecialBubble.h"

namespace Quorrel::Platform {
class GameObject;
}

namespace Quorrel {

class RocketBubble : public SpecialBubble {
 public:
  RocketBubble() : SpecialBubble(BubbleKind::RocketShot) {}

  static constexpr const char* kSpriteChild = "Sprite";

  Platform::Ref<Platform::GameObject> trail;  // the exhaust trail, set by the template
  // World points of the screen, taken when the rocket starts: bottom-left, bottom-right,
  // top-left, and the board's bottom anchor line.
  Platform::Vector3 leftEdge, rightEdge, topEdge, bottomPivotPos;
  bool isDisplayExplodeAnim = false;  // the launch flash has been shown for this flight

  void Shoot(Platform::Vector2 dir, float topGroundHeight, Platform::Vector2 virtualHitPoint) override;
  using ShootBubble::Shoot;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Platform::Collider2D& other) override;
  void OnTriggerStay2D(Platform::Collider2D& other) override {}

 private:
  void ShowLaunchFlash();
};

}  // namespace Quorrel
