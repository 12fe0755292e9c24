/*
 * Lists the body in the physics world while it is enabled; the destructor removes one that is
 * still registered.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::OnEnable() { Engine::Get().physics().Register(*this); }

void Rigidbody2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace Quorrel::Platform
