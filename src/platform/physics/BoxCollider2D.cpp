/*
 * Validates a box's size and turns it, with the transform, into the world-space shape.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/device/DebugLog.h"

namespace Quorrel::Platform {

void BoxCollider2D::SetSize(Vector2 size) {
  // Written as a negated >= so that NaN is caught too; (5, -2) becomes (5, 0).
  if (!(size.x >= 0) || !(size.y >= 0)) {
    Debug::LogError("BoxCollider2D on '" + name() + "': size " + std::to_string(size.x) + " x " +
                    std::to_string(size.y) + " is not a size; negative sides become 0");
    size = {size.x >= 0 ? size.x : 0, size.y >= 0 ? size.y : 0};
  }
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider2D::worldShape() const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = t.TransformPoint(offset());
  // Mirrored objects have negative scale, hence fabs: size 2 x 1 at scale (-3, 2) gives half
  // extents (3, 1).
  s.half = {size_.x * 0.5f * std::fabs(scale.x), size_.y * 0.5f * std::fabs(scale.y)};
  s.axisX = Vector2::FromAngleDeg(t.rotation());
  // Half the diagonal, so the circle encloses the box at any rotation.
  s.radius = s.half.Magnitude();
  return s;
}

}  // namespace Quorrel::Platform
