/*
 * Sorts the keys once at construction, so that evaluation can find the two keys around a time by
 * binary search and blend their values and slopes.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>

namespace Quorrel::Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The sort is stable, so keys sharing a time keep their given order and can form a step.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve::AnimationCurve(std::initializer_list<Point> points, Shape shape) {
  for (Point p : points) keys_.push_back({p.time, p.value, 0, 0});
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (shape == Shape::Smooth) return;
  for (size_t i = 0; i + 1 < keys_.size(); ++i) {
    float dt = keys_[i + 1].time - keys_[i].time;
    // Keys (0, 1) and (0.5, 2) give a slope of 2; two keys at the same time get 0 instead of a
    // division by zero.
    float slope = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
    keys_[i].outTangent = slope;
    keys_[i + 1].inTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float h = b.time - a.time;
  if (h <= 0) return b.value;
  float s = (time - a.time) / h;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // The tangents are slopes per unit of time, so h scales them to the segment's 0..1 parameter s.
  return h00 * a.value + h10 * h * a.outTangent + h01 * b.value + h11 * h * b.inTangent;
}

}  // namespace Quorrel::Platform
