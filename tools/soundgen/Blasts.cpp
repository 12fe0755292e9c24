// Boosters going off and covers and blockers breaking.
#include <cmath>

#include "Effects.h"

namespace SoundGen {
namespace {

Curve Scaled(Curve a, float k) {
  return [a, k](float t) { return a(t) * k; };
}

// A round boom: a sinking low sine under dark noise, with a short crack on top.
void Boom(Track& t, float at, float size, Rng& rng) {
  AddTone(t, at, 1.0f * size, Glide(120, 38, 0.45f * size), Scaled(Pluck(0.004f, 0.32f * size), 1.0f));
  AddNoise(t, at, 1.0f * size, Scaled(Pluck(0.003f, 0.28f * size), 0.8f), Filter::Lowpass, Glide(2200, 180, 0.6f * size),
           0.7f, rng);
  AddNoise(t, at, 0.05f, Scaled(Pluck(0.0005f, 0.012f), 0.6f), Filter::Highpass, Constant(1800), 0.7f, rng);
}

Track Bomb() {
  Track t(EffectRate, 1.3f);
  Rng rng(201);
  Boom(t, 0, 1.0f, rng);
  SoftClip(t, 1.6f);
  return t;
}

// The line bomb: a laser zap sweeping across the row over a smaller boom.
Track BombHorizontal() {
  Track t(EffectRate, 0.95f);
  Rng rng(202);
  AddTone(t, 0, 0.35f, Glide(260, 2400, 0.25f), Scaled(Swell(0.01f, 0.18f, 0.15f), 0.35f), Wave::Saw);
  AddTone(t, 0, 0.35f, Glide(390, 3600, 0.25f), Scaled(Swell(0.01f, 0.18f, 0.15f), 0.2f), Wave::Square);
  AddNoise(t, 0.05f, 0.6f, Scaled(Swell(0.08f, 0.2f, 0.35f), 0.5f), Filter::Bandpass, Glide(4000, 600, 0.5f), 1.5f, rng);
  Boom(t, 0.02f, 0.6f, rng);
  SoftClip(t, 1.4f);
  return t;
}

// The colour bomb: a sparkle of rising bells over a soft swell.
Track ColorBomb() {
  Track t(EffectRate, 1.3f);
  Rng rng(203);
  const float notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) AddBell(t, 0.05f + i * 0.06f, MidiToHz(notes[i]), 0.35f, 0.35f);
  AddNoise(t, 0, 1.1f, [](float x) { return Swell(0.1f, 0.4f, 0.6f)(x) * (0.6f + 0.4f * std::sin(2 * Pi * 11 * x)) * 0.2f; },
           Filter::Highpass, Constant(5500), 0.7f, rng);
  AddTone(t, 0, 0.9f, Constant(MidiToHz(60)), Scaled(Swell(0.05f, 0.3f, 0.5f), 0.25f), Wave::Triangle);
  AddTone(t, 0, 0.9f, Constant(MidiToHz(67)), Scaled(Swell(0.05f, 0.3f, 0.5f), 0.18f), Wave::Triangle);
  Boom(t, 0, 0.4f, rng);
  return t;
}

// The energy ball: an electric blast, a frequency-modulated buzz with crackles.
Track EnergyBomb() {
  Track t(EffectRate, 1.2f);
  Rng rng(204);
  const int n = static_cast<int>(t.Size());
  float phaseC = 0, phaseM = 0;
  Curve envelope = Pluck(0.003f, 0.28f);
  for (int k = 0; k < n; ++k) {
    float x = static_cast<float>(k) / EffectRate;
    float index = 7.0f * std::exp(-x / 0.18f);
    float carrier = 170 * std::pow(0.5f, x / 0.8f);
    phaseM += 1.37f * carrier / EffectRate;
    phaseC += carrier / EffectRate;
    float v = std::sin(2 * Pi * phaseC + index * std::sin(2 * Pi * phaseM));
    t.Add(k, v * 0.6f * envelope(x));
  }
  for (int i = 0; i < 40; ++i) {
    float at = rng.Uniform(0, 0.55f);
    at *= rng.Uniform(0.3f, 1.0f);
    float level = rng.Uniform(0.3f, 0.8f);
    AddNoise(t, at, 0.02f, Scaled(Pluck(0.0003f, 0.004f), level), Filter::Highpass, Constant(3000), 0.7f, rng);
  }
  Boom(t, 0, 0.8f, rng);
  SoftClip(t, 1.5f);
  return t;
}

// Stone breaking: a thud and a crumble of short gritty grains.
Track Stone() {
  Track t(EffectRate, 0.6f);
  Rng rng(205);
  AddTone(t, 0, 0.25f, Glide(150, 70, 0.12f), Scaled(Pluck(0.002f, 0.07f), 0.8f));
  for (int i = 0; i < 12; ++i) {
    float at = i == 0 ? 0 : rng.Uniform(0, 0.35f);
    float f = rng.Uniform(500, 2000);
    float tau = rng.Uniform(0.01f, 0.03f);
    float level = rng.Uniform(0.4f, 0.9f);
    AddNoise(t, at, 0.08f, Scaled(Pluck(0.001f, tau), level), Filter::Bandpass, Constant(f), 2.5f, rng);
  }
  return t;
}

// A void bubble taking a colour: a wavering, descending shimmer.
Track Void() {
  Track t(EffectRate, 0.8f);
  Rng rng(206);
  Curve env = Swell(0.12f, 0.35f, 0.35f);
  for (float detune : {1.0f, 1.007f, 1.5f}) {
    Curve f = [detune](float x) { return Glide(880, 440, 0.6f)(x) * detune * (1 + 0.01f * std::sin(2 * Pi * 6 * x)); };
    AddTone(t, 0, 0.8f, f, Scaled(env, detune > 1.2f ? 0.15f : 0.3f));
  }
  AddNoise(t, 0, 0.7f, Scaled(env, 0.15f), Filter::Bandpass, Glide(2500, 900, 0.6f), 3.0f, rng);
  return t;
}

// Ice shattering: a bright crack and a scatter of glassy tinkles.
Track Ice() {
  Track t(EffectRate, 0.75f);
  Rng rng(207);
  AddNoise(t, 0, 0.2f, Scaled(Pluck(0.001f, 0.05f), 0.7f), Filter::Highpass, Constant(3000), 0.7f, rng);
  for (int i = 0; i < 16; ++i) {
    float at = rng.Uniform(0, 0.4f);
    at *= rng.Uniform(0.2f, 1.0f);
    float f = rng.Uniform(2400, 6500);
    float tau = rng.Uniform(0.03f, 0.1f);
    float level = rng.Uniform(0.1f, 0.3f) * (1 - at);
    AddTone(t, at, 0.3f, Constant(f), Scaled(Pluck(0.001f, tau), level));
  }
  return t;
}

// A cloud cover puffing away.
Track Cloud() {
  Track t(EffectRate, 0.55f);
  Rng rng(208);
  AddNoise(t, 0, 0.55f, Scaled(Swell(0.04f, 0.08f, 0.4f), 0.8f), Filter::Lowpass, Glide(1400, 350, 0.4f), 0.8f, rng);
  AddTone(t, 0, 0.3f, Glide(220, 120, 0.25f), Scaled(Pluck(0.02f, 0.08f), 0.25f));
  return t;
}

// A rainbow or line-bomb booster resolving: a whirl of quick pentatonic pings.
Track Random() {
  Track t(EffectRate, 0.8f);
  Rng rng(209);
  const float scale[] = {84, 86, 88, 91, 93, 96, 98, 100};
  for (int i = 0; i < 10; ++i) {
    float note = scale[rng.Next() % 8];
    AddTone(t, i * 0.045f, 0.25f, Constant(MidiToHz(note)), Scaled(Pluck(0.002f, 0.05f), 0.35f), Wave::Triangle);
  }
  AddNoise(t, 0, 0.6f, Scaled(Swell(0.1f, 0.25f, 0.25f), 0.25f), Filter::Bandpass, Glide(800, 4000, 0.45f), 2.0f, rng);
  return t;
}

// End of level: a whistle up, then a burst and crackle.
Track Fireworks() {
  Track t(EffectRate, 1.5f);
  Rng rng(210);
  AddTone(t, 0, 0.4f, Glide(700, 2100, 0.36f), Scaled(Swell(0.04f, 0.3f, 0.08f), 0.18f));
  AddNoise(t, 0, 0.4f, Scaled(Swell(0.1f, 0.3f, 0.08f), 0.15f), Filter::Bandpass, Glide(1500, 4000, 0.36f), 3.0f, rng);
  Boom(t, 0.4f, 0.7f, rng);
  for (int i = 0; i < 60; ++i) {
    float spread = rng.Uniform(0, 0.9f);
    float at = 0.45f + spread * rng.Uniform(0.3f, 1.0f);
    float level = rng.Uniform(0.2f, 0.6f) * (1.6f - at);
    AddNoise(t, at, 0.015f, Scaled(Pluck(0.0003f, 0.003f), level), Filter::Highpass, Constant(2500), 0.7f, rng);
  }
  SoftClip(t, 1.3f);
  return t;
}

}  // namespace

void AddBlastEffects(std::vector<EffectDef>& out) {
  out.push_back({"Bomb", Bomb, 0.9f});
  out.push_back({"BombHorizontal", BombHorizontal, 0.85f});
  out.push_back({"ColorBomb", ColorBomb, 0.8f});
  out.push_back({"EnergyBomb", EnergyBomb, 0.85f});
  out.push_back({"Stone", Stone, 0.7f});
  out.push_back({"Void", Void, 0.6f});
  out.push_back({"Ice", Ice, 0.65f});
  out.push_back({"Cloud", Cloud, 0.6f});
  out.push_back({"Random", Random, 0.65f});
  out.push_back({"Fireworks", Fireworks, 0.85f});
}

}  // namespace SoundGen
