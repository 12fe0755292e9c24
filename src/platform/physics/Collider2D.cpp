/*
 * Ties a collider's lifetime to the physics world: enabling registers it, disabling or destruction
 * unregisters it, and a changed shape only marks the cached shapes stale.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

Collider2D::Collider2D() : sequence_(Engine::Get().physics().NextSequence()) {}

Collider2D::~Collider2D() {
  if (world_) world_->Unregister(*this);
  // Unregister leaves the pointer in the world's list, so the list must be purged before this
  // memory goes.
  if (leftWorld_) leftWorld_->DropLeavers();
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Collider2D::OnEnable() { Engine::Get().physics().Register(*this); }

void Collider2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::ShapeChanged() {
  if (world_) world_->MarkShapesStale();
}

}  // namespace Quorrel::Platform
