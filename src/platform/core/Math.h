/*
 * Holds the arithmetic for positions, colours and transforms as small types passed by value, with
 * no shared state. Vector2 and Vector3 convert into each other implicitly, so a Vector3 can be
 * handed to Matrix2D directly, losing its z. TRS builds a matrix from position, rotation and
 * scale, operator* chains matrices, and Inverse leads back. Comparison with == is exact;
 * Mathf::Approximately is the tolerant test for floats.
 */
#pragma once
// Small value types shared by the whole runtime: points, directions, colours, rectangles and the
// 2D affine matrix that Transform composes. World y is up; angles are degrees unless named Rad.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorrel::Platform {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // A vector too short to have a usable direction gives zero, which avoids dividing by almost
  // nothing; callers may therefore get length 0 instead of 1. (3, 4) gives (0.6, 0.8).
  Vector2 Normalized() const {
    float m = Magnitude();
    return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1, and swapped they give
  // -1.
  static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // t is not clamped, so values outside 0 to 1 run past the ends: from 0 to 10, a t of 1.5 gives
  // 15.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  // Mirror `v` about the line whose normal is `n` (n unit length).
  static constexpr Vector2 Reflect(Vector2 v, Vector2 n) { return v - n * (2.0f * Dot(v, n)); }
  // Signed angle from +x, degrees in (-180, 180].
  float AngleDeg() const { return std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>; }
  static Vector2 FromAngleDeg(float deg) {
    float r = deg * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
  }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine it mirrors
  // Going to Vector2 and back resets z to 0, so code that works in 2D must keep depth apart.
  constexpr operator Vector2() const { return {x, y}; }     // NOLINT

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  // Counts z as well: (3, 4, 12) gives 13, while the same value as a Vector2 gives 5.
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha is blended like the rest. White to Clear at 0.5 gives 0.5 in all four channels, so it
  // darkens as well as fades; WithAlpha changes the opacity alone.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  // All four edges count as inside, so a point on the shared border of two touching rectangles is
  // in both. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
};

// 2D affine transform: [a c tx; b d ty; 0 0 1] applied to column vectors.
struct Matrix2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates, then moves. Position (5, 0), 90 degrees and scale (2, 1) take the
  // point (1, 0) to (2, 0), then to (0, 2), then to (5, 2), within rounding.
  static Matrix2D TRS(Vector2 t, float rotationDeg, Vector2 s) {
    float r = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The right-hand matrix acts on a point first, so a parent's matrix belongs on the left of its
  // child's.
  constexpr Matrix2D operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out tx and ty, because a direction or an extent must not shift with position.
  constexpr Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Matrix2D Inverse() const {
    float det = a * d - b * c;
    // A matrix that flattens an axis, such as one with a scale of 0, cannot be undone; the result
    // is then the identity.
    if (det == 0) return {};
    float inv = 1.0f / det;
    float na = d * inv, nb = -b * inv, nc = -c * inv, nd = a * inv;
    // The old offset goes through the inverted axes and is negated. Scale 2 with tx 5 gives scale
    // 0.5 and tx -2.5: x = 1 maps to 7, and 7 maps back to 3.5 - 2.5 = 1.
    return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
  }
};

namespace Mathf {
inline constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;
constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is 0.00001 for values up to 1 and grows with the larger one beyond that: near 1000
// it is about 0.01, so 1000 and 1000.005 count as equal.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
}  // namespace Mathf

}  // namespace Quorrel::Platform
