/*
 * Turns a curve name and linear progress into eased progress. Evaluate first settles everything
 * outside the open interval (0, 1), so the formulas below it never see the end points or NaN. The
 * In, Out and InOut forms of the power and bounce curves are built from one shared shape by
 * mirroring and halving; the other curves are written out in the switch. Nothing here keeps state.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Quorrel::Platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this factor InBack dips to about -0.1 near t = 0.42, which is the 10% overshoot.
constexpr float kBackOvershoot = 1.70158f;
// The in-out variant scales the overshoot so that each half overshoots by the same 10%.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas that meet at height 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the
// second gives 0.25 + 0.75 = 1. The added constants are the low points of the later bounces, so
// offsets and constants must change together.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Shared by the power curves: InQuad is InPow(t, 2), and so on.
float InPow(float t, int p) {
  float r = t;
  for (int i = 1; i < p; ++i) r *= t;
  return r;
}
float OutPow(float t, int p) { return 1 - InPow(1 - t, p); }
float InOutPow(float t, int p) {
  if (t < 0.5f) return 0.5f * InPow(2 * t, p);
  return 1 - 0.5f * InPow(2 - 2 * t, p);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // At t = 0 this would give 2^-10, about 0.001, so the exact start comes from the early return
    // above.
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::exp2(20 * t - 10);
      return 1 - 0.5f * std::exp2(-20 * t + 10);
    // The range check above keeps the value under the root from going negative.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      return 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      constexpr float s = kBackOvershootInOut;
      float u = 2 * t;
      if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InElastic: {
      constexpr float p = kElasticPeriod;
      float u = t - 1;
      // The quarter-period shift puts the sine at -1 when u = 0, so the curve arrives at 1.
      return -std::exp2(10 * u) * std::sin((u - p / 4) * 2 * kPi / p);
    }
    case Ease::OutElastic: {
      constexpr float p = kElasticPeriod;
      return std::exp2(-10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
    }
    case Ease::InOutElastic: {
      constexpr float p = kElasticPeriodInOut;
      float u = 2 * t - 1;
      float wave = std::sin((u - p / 4) * 2 * kPi / p);
      if (u < 0) return -0.5f * std::exp2(10 * u) * wave;
      return 0.5f * std::exp2(-10 * u) * wave + 1;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * InBounce(2 * t);
      return 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace Quorrel::Platform
