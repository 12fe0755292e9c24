#pragma once
// RaycastHit2D: one hit of a ray or circle cast. Valid for the call that returned it only: the
// collider pointer is raw (keep a Ref<Collider2D> to hold on to it).
#include "platform/core/Math.h"

namespace Quorrel::Platform {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null when nothing was hit
  Vector2 point;                   // on the collider's surface (a ray starting inside: its origin)
  Vector2 normal;                  // unit, from the collider towards the caster
  float distance = 0;              // travelled along the normalized direction until contact
  float fraction = 0;              // distance / the cast's distance; 0 for unlimited casts
  Vector2 centroid;                // the caster's centre at contact (a ray: the point)

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Quorrel::Platform
