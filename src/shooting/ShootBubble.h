#pragma once
// ShootBubble: a bubble in the launcher or in flight. The kinds that can be fired derive from it:
// the colour shots (ShootColorBubble), the special shots (SpecialBubble, RocketBubble) and the
// bought boosters (PurchasableBoosterBubble).
//
// A fired bubble does not steer itself by physics: it flies the aim line's points at constant
// speed, corner by corner, jumps to the centre of the predicted slot one step after the last
// corner, and waits there (state Stop). The first contact with a board bubble or the top line
// then hands it to the rules, once. Contacts are ignored in flight, so a shot passes through
// what it brushes. A shot that leaves the bottom of the screen ends without landing.
//
// A resting shot whose slot touches nothing (bubbles packed edge to edge do not overlap, and the
// bubble it was aimed at may have burst meanwhile) is not left waiting: after kRestingContactGrace
// it lands on the first board bubble or top line within kRestingContactSkin of its edge, and
// with nothing there it ends like a shot that left the screen, so input is always unlocked.
#include <vector>

#include "board/Bubble.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {
class Collider2D;
class GameObject;
}  // namespace Quorrel::Platform

namespace Quorrel {

class BubblePool;
class ShootingScreen;

class ShootBubble : public Bubble {
 public:
  ShootBubble() : Bubble(BubbleKind::Shot) {}

  static constexpr float kRestingContactGrace = 0.1f;  // seconds: five physics steps
  static constexpr float kRestingContactSkin = 0.05f;  // of the radius

  std::vector<Platform::Vector3> Positions;         // the flight path, a copy of the aim line's points
  Platform::Ref<Platform::GameObject> gameScreen;    // the object named "GameScreen", found at creation
  Platform::Ref<Bubble> newBubble;                   // the board bubble this shot becomes
  Platform::Ref<Quorrel::BubblePool> bubblePool;     // found among the parents when first needed
  float radius = 0;                                  // of the circle collider, at creation
  float topGroundHeight = 0;                         // stored by the straight Shoot; unused in flight
  Platform::Vector2 virtualHitPosition;              // centre of the predicted landing slot

  // A straight flight (the rocket's own step moves it).
  virtual void Shoot(Platform::Vector2 dir, float topGroundHeight, Platform::Vector2 virtualHitPoint);
  // A flight along the predicted path; the bubble is expected at positions[0].
  virtual void Shoot(const std::vector<Platform::Vector3>& positions, Platform::Vector2 virtualHitPos);

  // A resting shot touched `other`: lands on it when it is a board bubble.
  void DoTrigger(Platform::Collider2D& other);
  // Hands the resting shot to the rules as landed next to `touchedBubble`.
  void Stop(Bubble* touchedBubble);

  // Whether the path axis through `shotBubblePos` along `shotDir` passes within radius + 0.001
  // of `touchBubblePos`: a head-on contact rather than a glancing one.
  static bool stopOrSkip(Platform::Vector3 shotBubblePos, Platform::Vector3 touchBubblePos,
                         Platform::Vector3 shotDir, float radius);

  // The in-level screen, found again when it was not there yet.
  ShootingScreen* screen();

  Bubble* LandsAs() const override { return newBubble.Get(); }

 protected:
  explicit ShootBubble(BubbleKind kind) : Bubble(kind) {}

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Platform::Collider2D& other) override {}
  void OnTriggerStay2D(Platform::Collider2D& other) override;

  // Off the bottom of the screen: the object is destroyed and input unlocked.
  void LeaveScreen();

 private:
  void LandOnTopLine();
  Platform::Routine watchRestingContact();
  void LandOnNearestContact();
  BubblePool* pool();
  // A board bubble of the shot's colour at `position`, tagged for the board; null without pools.
  Bubble* TakeBoardBubble(Platform::Vector3 position);
  void ReturnToLauncherPool();
};

}  // namespace Quorrel
