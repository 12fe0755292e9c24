#pragma once
// AnimationCurve: a value over time through keys joined by cubic Hermite segments. Linear curves
// give each key the slopes of its neighbouring segments; smooth ones flat tangents (ease in and
// out at every key). Before the first key and after the last the end values hold.
#include <initializer_list>
#include <vector>

namespace Quorrel::Platform {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
 public:
  enum class Shape { Linear, Smooth };
  struct Point {
    float time, value;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Keys sorted by time; tangents from the shape.
  AnimationCurve(std::initializer_list<Point> points, Shape shape = Shape::Linear);

  static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }
  static AnimationCurve Linear(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0}, {t1, v1}}); }
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Shape::Smooth);
  }

  bool empty() const { return keys_.empty(); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }
  // 0 for an empty curve.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Quorrel::Platform
