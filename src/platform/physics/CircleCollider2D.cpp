/*
 * Validates a circle's radius and turns it, with the transform, into the world-space shape.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/device/DebugLog.h"

namespace Quorrel::Platform {

void CircleCollider2D::SetRadius(float radius) {
  // The negated comparison also catches NaN, which a plain radius < 0 would let through.
  if (!(radius >= 0)) {
    Debug::LogError("CircleCollider2D on '" + name() + "': radius " + std::to_string(radius) +
                    " is not a size; using 0");
    radius = 0;
  }
  radius_ = radius;
  ShapeChanged();
}

WorldShape CircleCollider2D::worldShape() const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  WorldShape s;
  s.kind = WorldShape::Kind::Circle;
  s.center = t.TransformPoint(offset());
  // Radius 0.5 at scale (2, -3) gives 1.5.
  s.radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return s;
}

}  // namespace Quorrel::Platform
