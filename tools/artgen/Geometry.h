/*
 * Small value types and inline maths for drawing in image space, where y points down. That flip
 * makes positive angles turn clockwise on screen in Polar and Rotate alike. Rect keeps two corners
 * rather than a size, so growing, moving and combining boxes is plain arithmetic on the edges, and
 * nothing reorders corners that have crossed.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ArtGen {

inline constexpr float Pi = std::numbers::pi_v<float>;

// Image space: x to the right, y down, pixel centres at half-integers.
struct Vec2 {
  float x = 0;
  float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies clockwise of a on screen: (1, 0) with (0, 1) gives 1.
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Normalize(Vec2 a) {
  float l = Length(a);
  // A vector too short to have a direction becomes zero instead of dividing by almost nothing.
  return l > 1e-6f ? a / l : Vec2{0, 0};
}
inline Vec2 Rotate(Vec2 a, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// Unit vector at an angle measured clockwise on screen from +x (y is down).
inline Vec2 Polar(float radians, float length = 1) {
  return {std::cos(radians) * length, std::sin(radians) * length};
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float v) {
  // The edges must differ. Passing e0 above e1 is fine and turns the curve into a fall from 1 to
  // 0.
  float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  static Rect Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
  Rect Inflated(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  Rect Offset(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
  Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
};

// A default Rect is the point (0, 0), not an empty box, so starting a union from one pulls the
// origin in.
inline Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
inline Rect Intersection(const Rect& a, const Rect& b) {
  // Boxes that do not meet give a negative size: x ranges 0..2 and 5..6 yield x0 = 5, x1 = 2 and a
  // Width of -3.
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace ArtGen
