#pragma once
// RocketBubble: the rocket shot. It flies straight without bouncing and destroys every bubble it
// enters, through the whole board, until it crosses the left, right or top edge of the screen;
// then it goes back to its pool and the launcher returns to normal.
//
// What it enters is what its path sweeps each fixed step, by the same rule as the aim's marks
// (Touches): contacts sampled at the steps alone would miss a bubble the path only clips.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit2D.h"
#include "shooting/SpecialBubble.h"

namespace Quorrel::Platform {
class GameObject;
}

namespace Quorrel {

class Bubble;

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

  // Whether a rocket of `radius` on the line from `from` along the unit `dir` enters `collider`.
  // A bubble that only grazes the line, at the two radii, is not entered, whatever the rounding.
  static bool Touches(const Platform::Collider2D& collider, Platform::Vector2 from, Platform::Vector2 dir,
                      float radius);

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Platform::Collider2D& other) override;
  void OnTriggerStay2D(Platform::Collider2D& other) override {}

 private:
  void ShowLaunchFlash();
  // Enters every bubble the rocket's disc sweeps from `from` to `to`, each once per flight.
  void touchAlong(Platform::Vector2 from, Platform::Vector2 to);

  std::vector<Platform::Ref<Bubble>> touched_;  // this flight's, cleared by Shoot
  std::vector<Platform::RaycastHit2D> sweep_;
};

}  // namespace Quorrel
