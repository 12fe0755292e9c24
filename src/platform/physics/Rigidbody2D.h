#pragma once
// Rigidbody2D: marks its object as one whose colliders produce trigger contacts. There is no
// simulation: the game moves everything with tweens and code, and `velocity` is only carried for
// code that wants to remember it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quorrel::Platform {

class Physics2D;

class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value) { isKinematic_ = value; }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  Physics2D* world_ = nullptr;  // set by Physics2D while registered
  Vector2 velocity_;
  bool isKinematic_ = true;
};

}  // namespace Quorrel::Platform
