#pragma once
// Bubble: everything that can sit in a board slot or leave the launcher. This base carries the
// slot, the flight state the shot code drives, and the per-kind hooks the rules ask about
// (whether an explosion may take it, which effect it shows when it goes). Every kind lives on a
// pooled object laid out the same way: child 0 is the picture (SpriteRenderer, optional Animator
// with "Explode" and "Falling", UpdateVisibility), child 1 a cover when one is attached.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Camera;
class CircleCollider2D;
class SpriteRenderer;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class FxPool;
class GameLogic;

// The board kinds the rules test for on every bubble of a wave, a fall or an island search, and
// the roles of the launcher's shots the rules resolve when one lands. Set by each kind's
// constructor, so a kind's subclasses share it unless they name their own; everything else is
// Other. The shot kinds live in the layer above; the tag lets the rules tell them apart without
// knowing their classes.
enum class BubbleKind : uint8_t {
  Other,
  Color,
  Blocker,
  Booster,
  Shot,           // a launcher bubble whose landing is resolved like a board bubble's (colour shots)
  SpecialShot,    // the energy ball: blows up everything within two steps of its slot
  RocketShot,     // the rocket: a special shot with its own report and no energy blast
  BoughtBooster,  // a bought booster fired from the launcher: resolves through BoughtBooster
};

enum class ShootBubbleState : int32_t {
  Idle = 0,
  Shooting = 1,
  Stop = 2,
};

class Bubble : public Platform::Component {
 public:
  Bubble() = default;

  // The slot the bubble occupies; kept in step with Level::Tiles by whoever places or moves it.
  int32_t Row = 0;
  int32_t Column = 0;
  // The rules controller; set by the factory when the bubble is handed out.
  Platform::Ref<Quorrel::GameLogic> GameLogic;
  // Flight state, driven by the shot code.
  float Speed = 18.0f;
  bool CollidingWithAnotherBubble = false;
  Platform::Vector3 shootDir;
  bool shooting = false;  // true while in flight
  ShootBubbleState shootBubbleState = ShootBubbleState::Idle;
  int32_t currentPosIndex = 0;

  // Taken at creation: the bubble's own collider, the first picture renderer among its
  // children, that renderer's picture then, and the main camera (null when there is none).
  Platform::Ref<Platform::CircleCollider2D> circleCollider;
  Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
  std::shared_ptr<Platform::Sprite> initialSprite;
  Platform::Ref<Platform::Camera> mainCamera;

  // Set when destruction starts, so a bubble is destroyed once; cleared each time it is taken
  // from its pool.
  bool IsBeingDestroyed = false;
  // Whether destruction shows the kind's effect; true from creation. The rules switch it off
  // for a shot that touched a horizontal bomb.
  bool ShowDestroyFx = false;

  // Whether an explosion may destroy the bubble (iron never goes this way, but still falls).
  virtual bool CanBeDestroyed() const { return true; }
  // Places the kind's destruction effect at the bubble; the base kind shows none. A null pool
  // shows nothing.
  virtual void ShowExplosionFx(FxPool* fxPool) {}

  // The bubble stops taking part in contacts while it explodes.
  void Explode();
  // Ends any flight: idle, back at the start of the path, tagged as a board bubble.
  void ForceStop();
  void SetColliderEnabled(bool colliderEnabled);

  // Distance from `point` to the line through the two line points; with equal line points, the
  // distance to that point.
  static float distancePoint2Line(Platform::Vector3 point, Platform::Vector3 linePoint1,
                                  Platform::Vector3 linePoint2);

  // Not destroyed and active: a bubble handed back to its pool is inactive and no longer counts.
  static bool IsLive(const Bubble* bubble);

  // The board bubble a landed shot becomes, once the flight code has made it; null for a board
  // bubble and for a shot that stays on the board as itself.
  virtual Bubble* LandsAs() const { return nullptr; }

  // The kind tests AsColorBubble, AsBlocker and AsBooster (in the kinds' headers) read this: they
  // answer as a dynamic_cast would, without the type-name comparisons a missed cast makes.
  BubbleKind kind() const { return kind_; }
  // The energy ball or the rocket.
  bool IsSpecialShot() const { return kind_ == BubbleKind::SpecialShot || kind_ == BubbleKind::RocketShot; }

 protected:
  explicit Bubble(BubbleKind kind) : kind_(kind) {}

  void Awake() override;
  // Each time the object is taken from its pool.
  void OnEnable() override;
  // Each time it goes back to its pool.
  void OnDisable() override;

 private:
  BubbleKind kind_ = BubbleKind::Other;
};

}  // namespace Quorrel
