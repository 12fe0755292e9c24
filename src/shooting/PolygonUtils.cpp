#include "shooting/PolygonUtils.h"

namespace Quorrel {

namespace {

float Cross(Platform::Vector2 u, Platform::Vector2 v) { return u.x * v.y - u.y * v.x; }

}  // namespace

bool PolygonUtils::IsPointInRectangle(Platform::Vector2 p, const Platform::Vector3 corners[4]) {
  const Platform::Vector2 a = corners[0], b = corners[1], c = corners[2], d = corners[3];
  // Inside means on the same side of both pairs of opposite edges; zero (on an edge) is outside.
  return Cross(b - c, b - p) * Cross(d - a, d - p) > 0 && Cross(a - b, a - p) * Cross(c - d, c - p) > 0;
}

}  // namespace Quorrel
