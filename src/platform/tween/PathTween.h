#pragma once
// PathTween: moves a transform through waypoints, starting from where it is when the tween
// starts. A Catmull-Rom path is sampled at ten points per segment; the tween then moves at
// constant speed along the arc length of those samples, so every waypoint is passed exactly.
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace Quorrel::Platform {

class Transform;

enum class PathType { Linear, CatmullRom };

class PathTween final : public TweenCore {
 public:
  static constexpr int kResolution = 10;  // samples per segment of a Catmull-Rom path

  PathTween(Transform& target, std::vector<Vector3> waypoints, PathType type, bool local);

  // The sampled path in the tween's space; empty until the tween starts.
  const std::vector<Vector3>& samples() const { return samples_; }

 protected:
  void OnStart() override;
  void Apply(float eased, int64_t increments) override;

 private:
  Vector3 PointAtDistance(float distance) const;

  Transform* target_;  // valid while the core's link is alive
  std::vector<Vector3> waypoints_;
  PathType type_;
  bool local_;
  std::vector<Vector3> samples_;  // built in OnStart
  std::vector<float> distances_;  // arc length from the first sample to each sample
  Vector3 change_{};              // last point minus first: what one Incremental loop adds
};

}  // namespace Quorrel::Platform
