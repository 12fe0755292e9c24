/*
 * Synthesises tones, filtered noise, bells and strings sample by sample and mixes them into a
 * Track. Tones and noise evaluate their curves at the time since their own start, and samples go
 * in through Track::Add, which wraps or drops indexes past the end. The whole-track functions
 * rewrite the samples in place. Noise and strings draw from the caller's Rng, so the order of
 * calls shapes the result.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {
namespace {

// Two-pole resonant filter (the usual audio cookbook forms).
class Biquad {
 public:
  // Recomputes the coefficients but keeps the past samples, so AddNoise can retune mid-sound. The
  // clamp holds the cutoff below half the sample rate, beyond which the filter would turn
  // unstable; q must not be zero.
  void Set(Filter kind, float cutoff, float q, int rate) {
    cutoff = std::clamp(cutoff, 20.0f, rate * 0.45f);
    float w = 2 * Pi * cutoff / rate;
    float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    switch (kind) {
      case Filter::Lowpass:
        b0_ = (1 - cw) / 2;
        b1_ = 1 - cw;
        b2_ = (1 - cw) / 2;
        break;
      case Filter::Highpass:
        b0_ = (1 + cw) / 2;
        b1_ = -(1 + cw);
        b2_ = (1 + cw) / 2;
        break;
      case Filter::Bandpass:
        b0_ = alpha;
        b1_ = 0;
        b2_ = -alpha;
        break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
  }

  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Softens the jump of a saw or square at its wrap, which would otherwise alias into hiss.
float PolyBlep(float t, float dt) {
  // Just after the wrap the correction runs from -1 at t = 0 to 0 at dt. A saw at phase 0 becomes
  // -1 + 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float WaveAt(Wave wave, float phase, float dt) {
  switch (wave) {
    case Wave::Sine: return std::sin(2 * Pi * phase);
    case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
    case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, dt);
    case Wave::Square: {
      float v = phase < 0.5f ? 1.0f : -1.0f;
      v += PolyBlep(phase, dt);
      // The square also drops at half phase; shifting by 0.5 brings that edge to the wrap so the
      // same correction fits, subtracted because the edge falls.
      float shifted = phase + 0.5f;
      v -= PolyBlep(shifted - std::floor(shifted), dt);
      return v;
    }
  }
  return 0;
}

}  // namespace

uint32_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Rng::Uniform(float lo, float hi) { return lo + (hi - lo) * (static_cast<float>(Next() >> 8) / 16777216.0f); }

// At least one sample is kept, since Add takes the index modulo the size.
Track::Track(int rate, float seconds, bool wrap)
    : rate_(rate), wrap_(wrap), samples_(static_cast<size_t>(std::max(1.0f, seconds * rate)), 0.0f) {}

void Track::Add(int64_t i, float v) {
  int64_t n = static_cast<int64_t>(samples_.size());
  if (wrap_) {
    i %= n;
    // The remainder keeps the sign of i: with n = 100, -1 stays -1 and becomes 99 here.
    if (i < 0) i += n;
  } else if (i < 0 || i >= n) {
    return;
  }
  samples_[static_cast<size_t>(i)] += v;
}

Curve Constant(float v) {
  return [v](float) { return v; };
}

Curve Glide(float from, float to, float seconds) {
  return [=](float t) {
    float u = std::clamp(t / seconds, 0.0f, 1.0f);
    // Equal times give equal pitch ratios: 880 to 440 passes 622 halfway. Both ends must be
    // nonzero and share a sign.
    return from * std::pow(to / from, u);
  };
}

Curve Pluck(float attack, float tau) {
  return [=](float t) {
    if (t < 0) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
  };
}

Curve Swell(float attack, float hold, float release) {
  return [=](float t) {
    if (t < 0) return 0.0f;
    if (t < attack) return t / attack;
    if (t < hold) return 1.0f;
    return std::max(0.0f, 1 - (t - hold) / release);
  };
}

void AddTone(Track& track, float start, float duration, const Curve& frequency, const Curve& amplitude, Wave wave) {
  int64_t first = track.IndexOf(start);
  int64_t count = static_cast<int64_t>(duration * track.Rate());
  float phase = 0;
  for (int64_t k = 0; k < count; ++k) {
    float t = static_cast<float>(k) / track.Rate();
    float dt = frequency(t) / track.Rate();
    track.Add(first + k, WaveAt(wave, phase, dt) * amplitude(t));
    // Adding up the phase step by step keeps the wave continuous while the frequency glides; the
    // wrap keeps it in the 0 to 1 range WaveAt expects.
    phase += dt;
    phase -= std::floor(phase);
  }
}

void AddNoise(Track& track, float start, float duration, const Curve& amplitude, Filter filter, const Curve& cutoff,
              float q, Rng& rng) {
  int64_t first = track.IndexOf(start);
  int64_t count = static_cast<int64_t>(duration * track.Rate());
  Biquad biquad;
  for (int64_t k = 0; k < count; ++k) {
    float t = static_cast<float>(k) / track.Rate();
    // Retuning every 16 samples is smooth to the ear and keeps long sweeps cheap.
    if (k % 16 == 0) biquad.Set(filter, cutoff(t), q, track.Rate());
    track.Add(first + k, biquad.Process(rng.Bipolar()) * amplitude(t));
  }
}

void AddBell(Track& track, float start, float frequency, float decay, float amplitude) {
  struct Partial {
    float ratio, level, life;
  };
  const Partial partials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 0.7f}, {2.76f, 0.35f, 0.5f},
                              {5.4f, 0.18f, 0.3f}, {8.93f, 0.08f, 0.18f}};
  for (const Partial& p : partials) {
    float f = frequency * p.ratio;
    // Partials above half the sample rate would alias. At 44100 the limit is 19845 Hz, so a 2637
    // Hz bell loses its 8.93 partial (23548 Hz).
    if (f > track.Rate() * 0.45f) continue;
    Curve envelope = Pluck(0.002f, decay * p.life);
    float level = amplitude * p.level;
    AddTone(track, start, decay * p.life * 5, Constant(f), [envelope, level](float t) { return envelope(t) * level; });
  }
}

void AddString(Track& track, float start, float frequency, float duration, float amplitude, Rng& rng) {
  int period = std::max(2, static_cast<int>(std::lround(track.Rate() / frequency)));
  std::vector<float> line(static_cast<size_t>(period));
  // A softened noise burst excites the string; a brighter burst would sound harsher.
  float prev = 0;
  for (float& v : line) {
    prev = prev * 0.5f + rng.Bipolar() * 0.5f;
    v = prev;
  }
  int64_t first = track.IndexOf(start);
  int64_t count = static_cast<int64_t>(duration * track.Rate());
  size_t at = 0;
  int64_t fade = std::min<int64_t>(count, track.Rate() / 50);
  for (int64_t k = 0; k < count; ++k) {
    size_t next = (at + 1) % line.size();
    float out = line[at];
    // Averaging neighbours dulls the high tones first, and the factor just under one half makes
    // the whole string die away. One trip round the line is one period, which sets the pitch.
    line[at] = 0.4985f * (line[at] + line[next]);
    at = next;
    float gain = amplitude;
    // A few milliseconds of attack keep the pluck from clicking; the tail fades likewise.
    if (k < fade / 4) gain *= static_cast<float>(k) / (fade / 4);
    if (k > count - fade) gain *= static_cast<float>(count - k) / fade;
    track.Add(first + k, out * gain);
  }
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

void Normalize(Track& track, float peak) {
  float top = 0;
  for (size_t i = 0; i < track.Size(); ++i) top = std::max(top, std::abs(track[i]));
  if (top <= 0) return;
  float gain = peak / top;
  for (size_t i = 0; i < track.Size(); ++i) track[i] *= gain;
}

void FadeOut(Track& track, float seconds) {
  size_t n = std::min(track.Size(), static_cast<size_t>(seconds * track.Rate()));
  for (size_t k = 0; k < n; ++k) track[track.Size() - 1 - k] *= static_cast<float>(k) / n;
}

void SoftClip(Track& track, float drive) {
  // Dividing by tanh(drive) maps a sample of 1 back to 1, while quieter ones come out louder.
  float norm = std::tanh(drive);
  for (size_t i = 0; i < track.Size(); ++i) track[i] = std::tanh(track[i] * drive) / norm;
}

void RemoveDc(Track& track) {
  // One-pole high-pass around 20 Hz.
  float r = 1 - 2 * Pi * 20.0f / track.Rate();
  float x1 = 0, y1 = 0;
  for (size_t i = 0; i < track.Size(); ++i) {
    float y = track[i] - x1 + r * y1;
    // The filter needs the previous input, so it is saved before the output overwrites it.
    x1 = track[i];
    y1 = y;
    track[i] = y;
  }
}

void RemoveMean(Track& track) {
  double sum = 0;
  for (size_t i = 0; i < track.Size(); ++i) sum += track[i];
  float mean = static_cast<float>(sum / static_cast<double>(track.Size()));
  for (size_t i = 0; i < track.Size(); ++i) track[i] -= mean;
}

void LoopEcho(Track& track, float delaySeconds, float feedback, float mix) {
  // Echoes read this copy; reading the track itself would echo the echoes already added.
  const std::vector<float> dry = track.Samples();
  size_t n = dry.size();
  size_t delay = static_cast<size_t>(delaySeconds * track.Rate()) % n;
  float gain = mix;
  // With mix 0.28 and feedback 0.35 the gains run 0.28, 0.098, 0.034, 0.012, 0.0042, and the next,
  // 0.0015, stops the loop. The cap of 63 echoes ends it when feedback is 1 or more.
  for (int echo = 1; gain > 0.002f && echo < 64; ++echo) {
    size_t shift = (delay * static_cast<size_t>(echo)) % n;
    for (size_t i = 0; i < n; ++i) track[(i + shift) % n] += dry[i] * gain;
    gain *= feedback;
  }
}

}  // namespace SoundGen
