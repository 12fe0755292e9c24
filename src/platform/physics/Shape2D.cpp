/*
 * Geometry of world-space circles and turned boxes: containment, overlap, bounds and the first
 * contact of a swept circle, or of a ray when the radius is 0. The public functions choose by
 * shape kind and keep no state. Box tests against points and sweeps move into the box's own frame,
 * where it is centred and axis-aligned, and turn contacts back to world space. They need axisX to
 * be a unit vector, and sweeps need a unit or zero direction. Containment includes the edge, while
 * overlap excludes shapes that merely touch.
 */
#include "platform/physics/Shape2D.h"

#include <cmath>
#include <limits>

namespace Quorrel::Platform::Shape2D {

namespace {

Vector2 AxisY(const WorldShape& s) { return {-s.axisX.y, s.axisX.x}; }

// Projects onto the box's axes. With centre (2, 0) and axisX (0, 1), the point (2, 3) becomes (3,
// 0).
Vector2 ToLocal(const WorldShape& s, Vector2 p) {
  Vector2 d = p - s.center;
  return {Vector2::Dot(d, s.axisX), Vector2::Dot(d, AxisY(s))};
}
Vector2 LocalDirection(const WorldShape& s, Vector2 v) {
  return {Vector2::Dot(v, s.axisX), Vector2::Dot(v, AxisY(s))};
}
Vector2 WorldDirection(const WorldShape& s, Vector2 v) { return s.axisX * v.x + AxisY(s) * v.y; }
Vector2 WorldPoint(const WorldShape& s, Vector2 local) { return s.center + WorldDirection(s, local); }

Vector2 ClampToBox(Vector2 p, Vector2 h) { return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y)}; }

// Zero counts as positive, so a centre exactly in the middle still gets a direction to be pushed
// out.
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

Vector2 UnitOr(Vector2 v, Vector2 fallback) {
  float m = v.Magnitude();
  return m > 1e-12f ? v / m : fallback;
}

// First t >= 0 where the ray from outside the disc enters it; false when it never does.
bool RayEntersDisc(Vector2 origin, Vector2 dir, Vector2 center, float radius, float& t) {
  Vector2 m = origin - center;
  float c = Vector2::Dot(m, m) - radius * radius;
  if (c <= 0) {
    t = 0;
    return true;
  }
  float b = Vector2::Dot(m, dir);
  if (b >= 0) return false;  // heading away: the nearest approach is behind the origin
  // With a unit dir, the entry is the smaller root of t² + 2bt + c = 0. From (0, 0) along (1, 0)
  // to a disc of radius 1 at (5, 0): b = -5, c = 24, disc = 1, so t = 24 / (1 + 5) = 4.
  float disc = b * b - c;
  if (disc < 0) return false;
  // c / (sqrt - b) equals -b - sqrt without cancelling when the disc is far away.
  t = c / (std::sqrt(disc) - b);
  return true;
}

bool SweepCircle(const WorldShape& s, Vector2 origin, float radius, Vector2 dir, float maxDistance,
                 SweepContact& out) {
  Vector2 m = origin - s.center;
  float mm = Vector2::Dot(m, m);
  float reach = s.radius + radius;
  // The second test matters for rays: one starting exactly on the edge is inside, while a circle
  // touching from outside is not.
  bool startsInside = mm < reach * reach || mm <= s.radius * s.radius;
  if (startsInside) {
    out.distance = 0;
    if (radius == 0) {
      out.point = origin;
      // A ray's normal faces back along the ray; a circle's points out from the centre. The
      // fallbacks cover a zero direction and coinciding centres.
      out.normal = UnitOr(-dir, UnitOr(m, {0, 1}));
    } else {
      out.normal = UnitOr(m, UnitOr(-dir, {0, 1}));
      out.point = s.center + out.normal * s.radius;
    }
    return true;
  }
  float t = 0;
  if (maxDistance <= 0 || dir == Vector2{} || !RayEntersDisc(origin, dir, s.center, reach, t)) return false;
  if (t > maxDistance) return false;
  Vector2 centre = origin + dir * t;
  out.distance = t;
  out.normal = UnitOr(centre - s.center, -dir);
  out.point = s.center + out.normal * s.radius;
  return true;
}

bool SweepBox(const WorldShape& s, Vector2 origin, float radius, Vector2 dir, float maxDistance,
              SweepContact& out) {
  const Vector2 h = s.half;
  const Vector2 lo = ToLocal(s, origin);
  const Vector2 ld = LocalDirection(s, dir);

  Vector2 nearest = ClampToBox(lo, h);
  Vector2 gap = lo - nearest;
  float gap2 = Vector2::Dot(gap, gap);
  // The zero gap test catches a ray that starts in or on the box, which the strict radius test
  // would miss.
  if (gap2 < radius * radius || gap2 == 0) {
    out.distance = 0;
    if (radius == 0) {
      out.point = origin;
      out.normal = UnitOr(-dir, {0, 1});
      return true;
    }
    Vector2 n;
    if (gap2 > 0) {
      n = gap / std::sqrt(gap2);
    } else if (h.x - std::fabs(lo.x) <= h.y - std::fabs(lo.y)) {
      // Centre inside the box: push out through the nearest face.
      n = {SignOf(lo.x), 0};
      // With half (2, 1) and the centre at (1.5, 0), the faces are 0.5 and 1 away, so the normal
      // is (1, 0) and the contact (2, 0).
      nearest = {SignOf(lo.x) * h.x, lo.y};
    } else {
      n = {0, SignOf(lo.y)};
      nearest = {lo.x, SignOf(lo.y) * h.y};
    }
    out.point = WorldPoint(s, nearest);
    out.normal = WorldDirection(s, n);
    return true;
  }
  if (maxDistance <= 0 || dir == Vector2{}) return false;

  // Slabs of the box grown by the radius; the corners are rounded below.
  const float grown[2] = {h.x + radius, h.y + radius};
  const float o[2] = {lo.x, lo.y};
  const float d[2] = {ld.x, ld.y};
  // The sweep is inside the grown box where the intervals of both axes overlap. With half (1, 1),
  // a ray from (-5, 0) along (1, 0) gets 4 to 6 on x, so it enters at 4 through the left face.
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  int entryAxis = -1;
  for (int i = 0; i < 2; ++i) {
    // Nearly parallel to this pair of faces: dividing would blow up, and the sweep stays between
    // them or outside for good.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > grown[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-grown[i] - o[i]) * inv;
    float t2 = (grown[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The axis entered last owns the face that is hit; a tie keeps x.
    if (t1 > tmin) {
      tmin = t1;
      entryAxis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmax < 0) return false;

  // tmin is negative when the sweep starts in a corner square of the grown box without touching
  // the real shape.
  float t = std::max(tmin, 0.0f);
  Vector2 entry = lo + ld * t;
  if (radius > 0 && std::fabs(entry.x) > h.x && std::fabs(entry.y) > h.y) {
    // Entering a corner square of the grown box: the real surface there is the quarter disc
    // around the corner. Missing it means leaving through the square's outer sides, which lie on
    // the grown box's boundary, so the sweep misses the whole shape.
    Vector2 corner{SignOf(entry.x) * h.x, SignOf(entry.y) * h.y};
    float tc = 0;
    // Cast from lo, not from entry, so tc is measured from the start like t.
    if (!RayEntersDisc(lo, ld, corner, radius, tc)) return false;
    t = std::max(t, tc);
  }
  if (t > maxDistance) return false;

  Vector2 centre = lo + ld * t;
  Vector2 onBox = ClampToBox(centre, h);
  Vector2 faceNormal = entryAxis == 0   ? Vector2{-SignOf(ld.x), 0}
                       : entryAxis == 1 ? Vector2{0, -SignOf(ld.y)}
                                        : -ld;
  // A ray's centre lies on the surface, where the difference is no more than rounding, so it takes
  // the face normal.
  Vector2 n = radius > 0 ? UnitOr(centre - onBox, faceNormal) : faceNormal;
  out.distance = t;
  out.point = WorldPoint(s, onBox);
  out.normal = WorldDirection(s, n);
  return true;
}

// Half the width of the box's shadow on a unit axis.
float ProjectedRadius(const WorldShape& s, Vector2 axis) {
  // For half (1, 1) and an axis at 45 degrees this gives 0.707 + 0.707, about 1.41.
  return s.half.x * std::fabs(Vector2::Dot(s.axisX, axis)) + s.half.y * std::fabs(Vector2::Dot(AxisY(s), axis));
}

}  // namespace

bool Contains(const WorldShape& shape, Vector2 point) {
  if (shape.kind == WorldShape::Kind::Circle) return (point - shape.center).SqrMagnitude() <= shape.radius * shape.radius;
  Vector2 p = ToLocal(shape, point);
  return std::fabs(p.x) <= shape.half.x && std::fabs(p.y) <= shape.half.y;
}

bool OverlapsCircle(const WorldShape& shape, Vector2 center, float radius) {
  if (shape.kind == WorldShape::Kind::Circle) {
    float reach = shape.radius + radius;
    return (center - shape.center).SqrMagnitude() < reach * reach;
  }
  Vector2 p = ToLocal(shape, center);
  // Needed for a disc of radius 0 inside the box: its gap of 0 is not less than 0.
  if (std::fabs(p.x) < shape.half.x && std::fabs(p.y) < shape.half.y) return true;
  Vector2 gap = p - ClampToBox(p, shape.half);
  return gap.SqrMagnitude() < radius * radius;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.kind == WorldShape::Kind::Circle) return OverlapsCircle(b, a.center, a.radius);
  if (b.kind == WorldShape::Kind::Circle) return OverlapsCircle(a, b.center, b.radius);
  // Separating axes: the two faces of each box.
  const Vector2 axes[4] = {a.axisX, AxisY(a), b.axisX, AxisY(b)};
  Vector2 between = b.center - a.center;
  // One axis on which the shadows do not overlap proves the boxes apart; shadows that just touch
  // count as apart.
  for (Vector2 axis : axes)
    if (std::fabs(Vector2::Dot(between, axis)) >= ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) return false;
  return true;
}

Rect Bounds(const WorldShape& shape) {
  Vector2 ext{shape.radius, shape.radius};
  if (shape.kind == WorldShape::Kind::Box) {
    Vector2 ay = AxisY(shape);
    // A box with half (2, 1) turned a quarter, axisX (0, 1), gets extents (1, 2).
    ext = {shape.half.x * std::fabs(shape.axisX.x) + shape.half.y * std::fabs(ay.x),
           shape.half.x * std::fabs(shape.axisX.y) + shape.half.y * std::fabs(ay.y)};
  }
  return {shape.center.x - ext.x, shape.center.y - ext.y, 2 * ext.x, 2 * ext.y};
}

bool Sweep(const WorldShape& shape, Vector2 origin, float radius, Vector2 direction, float maxDistance,
           SweepContact& out) {
  return shape.kind == WorldShape::Kind::Circle ? SweepCircle(shape, origin, radius, direction, maxDistance, out)
                                                : SweepBox(shape, origin, radius, direction, maxDistance, out);
}

}  // namespace Quorrel::Platform::Shape2D
