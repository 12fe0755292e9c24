#pragma once
// Collider2D: the base of the shapes the physics world knows. Every collider is a trigger: it
// reports contacts and answers queries but never pushes anything. A collider is in the world
// while it is enabled on an active object, so a deactivated or destroyed one leaves every query
// at once (a Destroy still pending at frame end already counts as gone).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Shape2D.h"

namespace Quorrel::Platform {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // Shape centre in the object's local space (moves, turns and scales with the transform).
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // Kept for scene code that sets it; every collider behaves as a trigger either way.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }

  // World axis-aligned bounds, computed from the transform now.
  Rect bounds() const { return Shape2D::Bounds(worldShape()); }
  bool OverlapPoint(Vector2 worldPoint) const { return Shape2D::Contains(worldShape(), worldPoint); }
  Rigidbody2D* attachedRigidbody() const;

  // The shape in world space, computed from the transform now.
  virtual WorldShape worldShape() const = 0;

  // Creation order; ties between hits and the order of contacts follow it.
  uint64_t sequence() const { return sequence_; }
  bool inWorld() const { return world_ != nullptr; }

 protected:
  Collider2D();
  void OnEnable() final;
  void OnDisable() final;
  // Subclasses call this when a shape parameter changes, so cached world shapes are refreshed.
  void ShapeChanged();

 private:
  friend class Physics2D;
  Physics2D* world_ = nullptr;      // set by Physics2D while registered
  Physics2D* leftWorld_ = nullptr;  // the world it left, until that world drops it from its list
  uint64_t sequence_ = 0;
  Vector2 offset_;
  bool isTrigger_ = true;
};

}  // namespace Quorrel::Platform
