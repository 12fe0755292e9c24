/*
 * Turns waypoints into a polyline once, at start, and then moves a transform along it by distance.
 * OnStart builds the samples and a matching table of running lengths; Apply scales the eased
 * progress by the total length and PointAtDistance looks up the position. The two arrays must stay
 * the same size and order.
 */
#include "platform/tween/PathTween.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace Quorrel::Platform {

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

}  // namespace

PathTween::PathTween(Transform& target, std::vector<Vector3> waypoints, PathType type, bool local)
    : target_(&target), waypoints_(std::move(waypoints)), type_(type), local_(local) {}

void PathTween::OnStart() {
  Vector3 start = local_ ? target_->localPosition() : target_->position();
  std::vector<Vector3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(start);
  for (Vector3 w : waypoints_) points.push_back(relative ? start + w : w);

  samples_.clear();
  if (type_ == PathType::Linear || points.size() < 2) {
    samples_ = points;
  } else {
    // Three points make two segments, so 2 * 10 + 1 = 21 samples.
    samples_.reserve((points.size() - 1) * kResolution + 1);
    size_t last = points.size() - 1;
    for (size_t i = 0; i < last; ++i) {
      // Beyond the ends the path continues straight, mirroring the neighbouring point.
      Vector3 p0 = i == 0 ? points[0] * 2.0f - points[1] : points[i - 1];
      Vector3 p3 = i + 1 == last ? points[last] * 2.0f - points[last - 1] : points[i + 2];
      samples_.push_back(points[i]);
      for (int k = 1; k < kResolution; ++k)
        samples_.push_back(CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(k) / kResolution));
    }
    samples_.push_back(points[last]);
  }

  distances_.assign(samples_.size(), 0.0f);
  for (size_t i = 1; i < samples_.size(); ++i)
    distances_[i] = distances_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
  change_ = samples_.back() - samples_.front();
}

Vector3 PathTween::PointAtDistance(float distance) const {
  float total = distances_.back();
  if (distance <= 0 || total <= 0) return samples_.front();
  if (distance >= total) return samples_.back();
  // The returns above leave 0 < distance < total, so hi is at least 1 and inside the table. With
  // lengths 0, 3, 5 and distance 4, hi is 2, lo is 1 and t is 0.5.
  size_t hi = static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), distance) - distances_.begin());
  size_t lo = hi - 1;
  float span = distances_[hi] - distances_[lo];
  float t = span > 0 ? (distance - distances_[lo]) / span : 0.0f;
  return Vector3::Lerp(samples_[lo], samples_[hi], t);
}

void PathTween::Apply(float eased, int64_t increments) {
  // Before OnStart both arrays are empty, and back() on them would be undefined.
  if (samples_.empty()) return;
  Vector3 p = eased >= 1.0f ? samples_.back() : PointAtDistance(eased * distances_.back());
  if (increments != 0) p += change_ * static_cast<float>(increments);
  if (local_)
    target_->SetLocalPosition(p);
  else
    target_->SetPosition(p);
}

}  // namespace Quorrel::Platform
