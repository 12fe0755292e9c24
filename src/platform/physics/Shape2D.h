#pragma once
// Shape2D: world-space collider shapes and the exact tests the physics queries and contacts use.
// A box may be rotated (its local x axis is `axisX`); circles ignore the axis.
//
// Boundaries: a point on a shape's edge is inside it; two shapes overlap only with positive
// penetration, so bubbles packed edge to edge do not count as overlapping.
#include <cstdint>

#include "platform/core/Math.h"

namespace Quorrel::Platform {

struct WorldShape {
  enum class Kind : uint8_t { Circle, Box };
  Kind kind = Kind::Circle;
  Vector2 center;
  float radius = 0;       // circle radius; for a box, the radius of its bounding circle
  Vector2 half;           // box half extents along axisX and its perpendicular
  Vector2 axisX{1, 0};    // unit; box local +x in world space
};

// Where a swept circle (or a ray, radius 0) first touches a shape.
struct SweepContact {
  float distance = 0;  // along the unit direction; 0 when the sweep starts overlapping
  Vector2 point;       // on the shape's surface
  Vector2 normal;      // unit, from the shape towards the sweeping centre at contact
};

namespace Shape2D {

bool Contains(const WorldShape& shape, Vector2 point);
bool OverlapsCircle(const WorldShape& shape, Vector2 center, float radius);
bool Overlaps(const WorldShape& a, const WorldShape& b);
Rect Bounds(const WorldShape& shape);

// Sweeps a circle of `radius` (0 for a ray) from `origin` along the unit `direction` for at most
// `maxDistance`. Exact for boxes: the swept circle against the box grown by the radius with
// rounded corners. A sweep that starts overlapping reports distance 0, the point of the shape's
// surface nearest the origin and the normal pushing the origin out; a ray starting inside
// reports the origin itself as the point and the reverse direction as the normal.
bool Sweep(const WorldShape& shape, Vector2 origin, float radius, Vector2 direction, float maxDistance,
           SweepContact& out);

}  // namespace Shape2D

}  // namespace Quorrel::Platform
