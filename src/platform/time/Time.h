#pragma once
// Game time, kept as whole microseconds so that equal frame sequences give equal times on every
// machine (thirty frames of 1/60 s are exactly 0.5 s). Read through the static facade; the
// Engine writes it once per frame and once per fixed step.
#include <cstdint>

namespace Quorrel::Platform {

struct TimeState {
  int64_t unscaledMicros = 0;       // since the engine started
  int64_t scaledMicros = 0;         // game time: sums of scaled frame deltas
  int64_t deltaMicros = 0;          // this frame, scaled
  int64_t unscaledDeltaMicros = 0;  // this frame
  int64_t fixedMicros = 0;          // game time of the last fixed step
  uint64_t frameCount = 0;
  float timeScale = 1.0f;
  bool inFixedStep = false;         // FixedUpdate sees the fixed delta as deltaTime
};

inline constexpr int64_t kFixedStepMicros = 20000;  // 0.02 s

// Saturates at about 146,000 years (2^62 us), so no caller converts a float out of range and a
// clock plus any converted time still fits in int64; NaN becomes 0.
inline int64_t SecondsToMicros(double seconds) {
  constexpr double kLimit = 4611686018427387904.0;  // 2^62
  if (!(seconds == seconds)) return 0;
  const double us = seconds * 1e6;
  if (us >= kLimit) return static_cast<int64_t>(kLimit);
  if (us <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(us < 0 ? us - 0.5 : us + 0.5);
}
inline float MicrosToSeconds(int64_t us) { return static_cast<float>(static_cast<double>(us) / 1e6); }

class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return MicrosToSeconds(kFixedStepMicros); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  static int64_t timeMicros();
  static int64_t deltaMicros();
};

}  // namespace Quorrel::Platform
