/*
 * Builds flat shapes as signed-distance closures, each paired with a bounding box. Primitives
 * capture their parameters by value and combinators copy the distance functions of their inputs,
 * so a shape outlives the shapes it was made from. Because negative means inside, min acts as
 * union, max as intersection and a sign flip as complement. The point-list builders at the end
 * supply vertices for Polygon and Polyline. Evaluating a combined shape calls its nested closures,
 * so the cost per pixel grows with the nesting.
 */
#include "Shape.h"

#include <cmath>
#include <limits>
#include <utility>

namespace ArtGen {
namespace {

// Projects p onto the line and clamps the position to the ends, so points beyond an end measure to
// that end. With a = (0,0), b = (10,0) and p = (13,4), h drops from 1.3 to 1 and the distance is
// 5.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Dot(ba, ba);
  // A zero-length segment would divide by zero; h = 0 makes it the distance to the point a.
  float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
  return Length(pa - ba * h);
}

Rect BoundsOf(const std::vector<Vec2>& points) {
  // Starts inside out so the first point sets all four edges; an empty list returns this inverted
  // box.
  Rect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
         std::numeric_limits<float>::lowest()};
  for (Vec2 p : points) {
    r.x0 = std::min(r.x0, p.x);
    r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x);
    r.y1 = std::max(r.y1, p.y);
  }
  return r;
}

// Stands in for infinity, so real coordinates and distances must stay well below it.
constexpr float Huge = 1e6f;

}  // namespace

Shape Circle(Vec2 center, float radius) {
  return {[=](Vec2 p) { return Length(p - center) - radius; }, Rect::Around(center, radius, radius)};
}

Shape Ellipse(Vec2 center, float rx, float ry, float rotation) {
  // The larger radius serves both directions, so the box holds the ellipse at any rotation.
  float big = std::max(rx, ry);
  return {[=](Vec2 p) {
            Vec2 q = Rotate(p - center, -rotation);
            // Gradient-corrected implicit distance; exact enough for anti-aliased edges.
            float k0 = Length({q.x / rx, q.y / ry});
            float k1 = Length({q.x / (rx * rx), q.y / (ry * ry)});
            // At the centre k0 and k1 are both zero; the depth there is the smaller radius. Both
            // radii must be non-zero.
            if (k1 < 1e-6f) return -std::min(rx, ry);
            // On an axis this is exact: rx = 20, ry = 10 and q = (30,0) give k0 = 1.5, k1 = 0.075
            // and a distance of 10.
            return k0 * (k0 - 1.0f) / k1;
          },
          Rect::Around(center, big, big)};
}

Shape RoundRect(Rect rect, float radius) {
  Vec2 c = rect.Center();
  Vec2 half{rect.Width() * 0.5f, rect.Height() * 0.5f};
  // A radius beyond half the shorter side would turn the corners inside out; a 40 by 20 box asked
  // for 40 gets 10, a pill.
  radius = std::min({radius, half.x, half.y});
  return {[=](Vec2 p) {
            // Symmetry folds the plane into one quadrant, with q measured from the centre of the
            // corner circle.
            Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            // The first term measures past the corner centre, the second gives the depth when both
            // parts of q are negative.
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          rect};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return {[=](Vec2 p) { return SegmentDistance(p, a, b) - radius; },
          Union(Rect::Around(a, radius, radius), Rect::Around(b, radius, radius))};
}

// Takes the distance to the nearest edge and signs it by the even-odd rule, so areas a
// self-crossing outline covers twice count as outside. Needs at least one point; the last joins
// back to the first.
Shape Polygon(std::vector<Vec2> points) {
  // Must be taken before the points are moved into the closure.
  Rect bounds = BoundsOf(points);
  return {[pts = std::move(points)](Vec2 p) {
            size_t n = pts.size();
            // Works in squared distances so that one square root at the end is enough.
            float d = Dot(p - pts[0], p - pts[0]);
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
              Vec2 e = pts[j] - pts[i], w = p - pts[i];
              float len2 = Dot(e, e);
              Vec2 b = w - e * (len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0.0f);
              d = std::min(d, Dot(b, b));
              // The half-open comparison counts a vertex shared by two edges once and skips
              // horizontal edges.
              bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
            }
            return inside ? -std::sqrt(d) : std::sqrt(d);
          },
          bounds};
}

Shape Polyline(std::vector<Vec2> points, float halfWidth) {
  Rect bounds = BoundsOf(points).Inflated(halfWidth);
  return {[pts = std::move(points), halfWidth](Vec2 p) {
            // Needs at least one point; a single one draws a disc.
            float d = Length(p - pts[0]);
            for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
            return d - halfWidth;
          },
          bounds};
}

Shape Ring(Vec2 center, float radius, float halfWidth) {
  float outer = radius + halfWidth;
  return {[=](Vec2 p) { return std::abs(Length(p - center) - radius) - halfWidth; },
          Rect::Around(center, outer, outer)};
}

Shape DashedRing(Vec2 center, float radius, float halfWidth, int dashes, float duty, float phase) {
  float outer = radius + halfWidth;
  float step = 2 * Pi / dashes;
  // Round caps add halfWidth at both ends, so it is taken off here. Radius 100, 10 dashes, duty
  // 0.5 and halfWidth 5 give 15.7 - 5 = 10.7. At zero the dashes become dots.
  float halfArc = std::max(0.0f, step * duty * 0.5f * radius - halfWidth);
  return {[=](Vec2 p) {
            Vec2 q = p - center;
            float r = Length(q);
            // Measures the angle in dashes, so removing the nearest whole number leaves the offset
            // from the closest dash centre, and one dash formula serves the whole ring.
            float a = std::atan2(q.y, q.x) / step - phase * dashes;
            float along = (a - std::round(a)) * step * radius;
            float dx = std::max(std::abs(along) - halfArc, 0.0f);
            float dy = r - radius;
            return std::sqrt(dx * dx + dy * dy) - halfWidth;
          },
          Rect::Around(center, outer, outer)};
}

Shape Arc(Vec2 center, float radius, float halfWidth, float a0, float a1) {
  float outer = radius + halfWidth;
  float mid = (a0 + a1) * 0.5f, half = std::abs(a1 - a0) * 0.5f;
  Vec2 e0 = center + Polar(a0, radius), e1 = center + Polar(a1, radius);
  return {[=](Vec2 p) {
            Vec2 q = p - center;
            float a = std::atan2(q.y, q.x) - mid;
            // Wraps the difference to within half a turn, so arcs across the atan2 seam work: for
            // 3 to 4 radians, a point at -2.8 gives -6.3, which wraps to about -0.02.
            a = std::remainder(a, 2 * Pi);
            if (std::abs(a) <= half) return std::abs(Length(q) - radius) - halfWidth;
            // Outside the sweep the nearer round cap decides.
            return std::min(Length(p - e0), Length(p - e1)) - halfWidth;
          },
          Rect::Around(center, outer, outer)};
}

// The box is practically unbounded, so intersect with a bounded shape before drawing.
Shape HalfPlane(Vec2 p, Vec2 outwardNormal) {
  Vec2 n = Normalize(outwardNormal);
  return {[=](Vec2 q) { return Dot(q - p, n); }, {-Huge, -Huge, Huge, Huge}};
}

Shape Union(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](Vec2 p) { return std::min(da(p), db(p)); }, Union(a.bounds, b.bounds)};
}

Shape Union(const std::vector<Shape>& shapes) {
  // The list must not be empty.
  Rect bounds = shapes.front().bounds;
  std::vector<std::function<float(Vec2)>> parts;
  for (const Shape& s : shapes) {
    bounds = Union(bounds, s.bounds);
    parts.push_back(s.distance);
  }
  return {[parts = std::move(parts)](Vec2 p) {
            float d = Huge;
            for (const auto& f : parts) d = std::min(d, f(p));
            return d;
          },
          bounds};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
  return {[da = a.distance, db = b.distance, k](Vec2 p) {
            float d1 = da(p), d2 = db(p);
            // The blend acts only where the distances differ by less than k. With d1 = d2 = 1 and
            // k = 4, h is 0.5 and the result 0, so the joint fills out by k / 4. k must not be
            // zero.
            float h = Clamp01(0.5f + 0.5f * (d2 - d1) / k);
            return Lerp(d2, d1, h) - k * h * (1 - h);
          },
          Union(a.bounds, b.bounds).Inflated(k)};
}

Shape Intersect(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), db(p)); },
          Intersection(a.bounds, b.bounds)};
}

Shape Subtract(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), -db(p)); }, a.bounds};
}

Shape Grow(const Shape& s, float amount) {
  // Shrinking keeps the old box, which is still large enough.
  return {[d = s.distance, amount](Vec2 p) { return d(p) - amount; }, s.bounds.Inflated(std::max(amount, 0.0f))};
}

Shape Outline(const Shape& s, float halfWidth) {
  return {[d = s.distance, halfWidth](Vec2 p) { return std::abs(d(p)) - halfWidth; }, s.bounds.Inflated(halfWidth)};
}

Shape Translate(const Shape& s, Vec2 offset) {
  return {[d = s.distance, offset](Vec2 p) { return d(p - offset); }, s.bounds.Offset(offset)};
}

Shape RotateAbout(const Shape& s, Vec2 pivot, float radians) {
  Rect b = s.bounds;
  Vec2 corners[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
  std::vector<Vec2> rotated;
  // The new box encloses the rotated corners, so repeated turns can widen it.
  for (Vec2 c : corners) rotated.push_back(pivot + Rotate(c - pivot, radians));
  return {[d = s.distance, pivot, radians](Vec2 p) { return d(pivot + Rotate(p - pivot, -radians)); },
          BoundsOf(rotated)};
}

Shape ScaleAbout(const Shape& s, Vec2 pivot, float factor) {
  Rect b = s.bounds;
  Rect scaled{pivot.x + (b.x0 - pivot.x) * factor, pivot.y + (b.y0 - pivot.y) * factor,
              pivot.x + (b.x1 - pivot.x) * factor, pivot.y + (b.y1 - pivot.y) * factor};
  // Multiplying back by factor keeps distances in pixels. The factor must be positive, as the box
  // edges also rely on it.
  return {[d = s.distance, pivot, factor](Vec2 p) { return d(pivot + (p - pivot) / factor) * factor; }, scaled};
}

Shape MirrorX(const Shape& s, float axis) {
  // Reflection swaps left and right, so the box edges trade places to keep x0 below x1.
  return {[d = s.distance, axis](Vec2 p) { return d({2 * axis - p.x, p.y}); },
          {2 * axis - s.bounds.x1, s.bounds.y0, 2 * axis - s.bounds.x0, s.bounds.y1}};
}

std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int tips, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < tips * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back(center + Polar(rotation + i * Pi / tips, r));
  }
  return pts;
}

std::vector<Vec2> RegularPoints(Vec2 center, float radius, int sides, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) pts.push_back(center + Polar(rotation + i * 2 * Pi / sides, radius));
  return pts;
}

std::vector<Vec2> HeartPoints(Vec2 center, float size, int samples) {
  // The classic parametric heart, spanning about 34 by 30 units before scaling.
  std::vector<Vec2> pts;
  float s = size / 17.0f;
  for (int i = 0; i < samples; ++i) {
    float t = 2 * Pi * i / samples;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve runs from about -17 at the tip to 12 at the lobes, so 2.5 centres it; the minus
    // sign stands it upright with y pointing down.
    pts.push_back({center.x + x * s, center.y - (y + 2.5f) * s});
  }
  return pts;
}

std::vector<Vec2> DropPoints(Vec2 center, float size, int samples) {
  // Teardrop with its tip up: round bottom of radius size, tip at 1.6 size above the centre.
  std::vector<Vec2> pts;
  for (int i = 0; i < samples; ++i) {
    float t = 2 * Pi * i / samples;
    // The second factor narrows the outline near t = 0 into a tip. It stays non-negative over the
    // whole turn, as the fractional power requires.
    float x = std::sin(t) * std::pow(std::sin(t * 0.5f), 0.9f);
    float y = -std::cos(t);
    pts.push_back({center.x + x * size, center.y + (y * 1.3f - 0.15f) * size});
  }
  return pts;
}

std::vector<Vec2> BezierPoints(Vec2 a, Vec2 control, Vec2 b, int samples) {
  std::vector<Vec2> pts;
  // The inclusive end returns samples + 1 points, so both a and b are in the list.
  for (int i = 0; i <= samples; ++i) {
    float t = static_cast<float>(i) / samples;
    pts.push_back(Lerp(Lerp(a, control, t), Lerp(control, b, t), t));
  }
  return pts;
}

}  // namespace ArtGen
