#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress its value follows.
// Every curve starts at 0 and ends at 1; Back and Elastic overshoot in between.
#include <functional>

namespace Quorrel::Platform {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,           // overshoot 1.70158
  InElastic, OutElastic, InOutElastic,  // amplitude 1, period 0.3 (0.45 for InOut)
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t outside [0, 1] is clamped, so the end points are exact.
float Evaluate(Ease ease, float t);

using EaseFunction = std::function<float(float)>;

}  // namespace Quorrel::Platform
