#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace SoundGen {

inline constexpr float Pi = 3.14159265358979f;

// Deterministic noise and scatter: the same sounds on every machine and every run.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 7) {}
  uint32_t Next();
  float Uniform(float lo = 0, float hi = 1);
  float Bipolar() { return Uniform(-1, 1); }

 private:
  uint64_t state_;
};

// A mono signal in floats (nominally -1..1). With `wrap`, writes past the end land at the start,
// which is how the music keeps note tails across its loop point.
class Track {
 public:
  Track(int rate, float seconds, bool wrap = false);

  int Rate() const { return rate_; }
  size_t Size() const { return samples_.size(); }
  float Seconds() const { return static_cast<float>(samples_.size()) / rate_; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }
  const std::vector<float>& Samples() const { return samples_; }

  // Adds v at sample index i, or drops it outside a non-wrapping track.
  void Add(int64_t i, float v);
  int64_t IndexOf(float seconds) const { return static_cast<int64_t>(seconds * rate_); }

 private:
  int rate_;
  bool wrap_;
  std::vector<float> samples_;
};

// A value over time, t in seconds from the start of the sound or note.
using Curve = std::function<float(float t)>;

Curve Constant(float v);
// Exponential glide from `from` to `to` over `seconds`, then holding `to`.
Curve Glide(float from, float to, float seconds);
// Fast linear attack, then exponential decay with time constant `tau`.
Curve Pluck(float attack, float tau);
// Attack, hold at full level until `hold`, then linear release to zero.
Curve Swell(float attack, float hold, float release);

enum class Wave { Sine, Triangle, Saw, Square };

// Oscillator from `start` for `duration` seconds, frequency and amplitude following curves.
void AddTone(Track& track, float start, float duration, const Curve& frequency, const Curve& amplitude,
             Wave wave = Wave::Sine);

enum class Filter { Lowpass, Highpass, Bandpass };

// White noise through a resonant filter whose cutoff follows a curve.
void AddNoise(Track& track, float start, float duration, const Curve& amplitude, Filter filter, const Curve& cutoff,
              float q, Rng& rng);

// Struck metal: inharmonic partials, the higher ones dying faster.
void AddBell(Track& track, float start, float frequency, float decay, float amplitude);
// Plucked string (Karplus-Strong), warm and short.
void AddString(Track& track, float start, float frequency, float duration, float amplitude, Rng& rng);

float MidiToHz(float note);

// Whole-track processing.
void Normalize(Track& track, float peak);
void FadeOut(Track& track, float seconds);
void SoftClip(Track& track, float drive);
void RemoveDc(Track& track);
// Subtracts the mean: removes any offset without the start-up of a filter, so loops stay seamless.
void RemoveMean(Track& track);
// Echo that wraps around the loop point, so a looping track repeats seamlessly with its echoes.
void LoopEcho(Track& track, float delaySeconds, float feedback, float mix);

}  // namespace SoundGen
