// Sounds of the launcher and of single bubbles: shooting, swapping, landing, popping, falling.
#include <cmath>

#include "Effects.h"

namespace SoundGen {
namespace {

Curve Times(Curve a, Curve b) {
  return [a, b](float t) { return a(t) * b(t); };
}
Curve Scaled(Curve a, float k) {
  return [a, k](float t) { return a(t) * k; };
}

// A soft "fwip": a falling sine over a short band of air.
Track Shoot() {
  Track t(EffectRate, 0.3f);
  Rng rng(101);
  AddTone(t, 0, 0.2f, Glide(1300, 420, 0.13f), Scaled(Pluck(0.004f, 0.06f), 0.8f));
  AddTone(t, 0, 0.2f, Glide(2600, 840, 0.13f), Scaled(Pluck(0.004f, 0.035f), 0.15f), Wave::Triangle);
  AddNoise(t, 0, 0.25f, Scaled(Pluck(0.01f, 0.06f), 0.5f), Filter::Bandpass, Glide(3500, 900, 0.18f), 1.4f, rng);
  AddTone(t, 0, 0.1f, Glide(200, 90, 0.08f), Scaled(Pluck(0.003f, 0.03f), 0.4f));
  return t;
}

// The swap: two quick rising bloops.
Track Button() {
  Track t(EffectRate, 0.2f);
  AddTone(t, 0, 0.09f, Glide(520, 700, 0.05f), Scaled(Pluck(0.003f, 0.03f), 0.8f));
  AddTone(t, 0.06f, 0.12f, Glide(780, 1050, 0.05f), Scaled(Pluck(0.003f, 0.035f), 0.8f));
  AddTone(t, 0.06f, 0.12f, Glide(1560, 2100, 0.05f), Scaled(Pluck(0.003f, 0.02f), 0.15f), Wave::Triangle);
  return t;
}

// A shot settling into the cluster: a rounded wooden "tok".
Track Bubble() {
  Track t(EffectRate, 0.25f);
  Rng rng(103);
  AddTone(t, 0, 0.2f, Glide(480, 250, 0.06f), Scaled(Pluck(0.002f, 0.045f), 0.9f));
  AddTone(t, 0, 0.15f, Glide(1150, 700, 0.05f), Scaled(Pluck(0.001f, 0.015f), 0.25f));
  AddNoise(t, 0, 0.02f, Scaled(Pluck(0.0005f, 0.004f), 0.5f), Filter::Highpass, Constant(2500), 0.7f, rng);
  return t;
}

// A colour bubble bursting: a bright upward pop with a glint.
Track Explode() {
  Track t(EffectRate, 0.4f);
  Rng rng(104);
  AddTone(t, 0, 0.12f, Glide(520, 1500, 0.03f), Scaled(Pluck(0.002f, 0.035f), 0.9f));
  AddNoise(t, 0, 0.12f, Scaled(Pluck(0.001f, 0.025f), 0.7f), Filter::Bandpass, Glide(2800, 1500, 0.08f), 0.9f, rng);
  AddTone(t, 0.025f, 0.3f, Constant(2637), Scaled(Pluck(0.002f, 0.06f), 0.2f));
  AddTone(t, 0.045f, 0.3f, Constant(3951), Scaled(Pluck(0.002f, 0.05f), 0.12f));
  return t;
}

// A falling bubble breaking: a small high pip.
Track WindMill() {
  Track t(EffectRate, 0.22f);
  Rng rng(105);
  AddTone(t, 0, 0.12f, Glide(900, 1400, 0.04f), Scaled(Pluck(0.002f, 0.03f), 0.8f));
  AddNoise(t, 0, 0.06f, Scaled(Pluck(0.001f, 0.012f), 0.35f), Filter::Bandpass, Constant(3200), 1.2f, rng);
  return t;
}

// A fallen bubble fading out: a soft glassy plink.
Track FallStrike() {
  Track t(EffectRate, 0.25f);
  AddTone(t, 0, 0.25f, Constant(1568), Scaled(Pluck(0.002f, 0.05f), 0.7f), Wave::Triangle);
  AddTone(t, 0, 0.25f, Constant(2352), Scaled(Pluck(0.002f, 0.035f), 0.3f));
  return t;
}

// A special loaded into the launcher: a rising, shimmering power-up.
Track Energy() {
  Track t(EffectRate, 0.65f);
  Rng rng(106);
  Curve rise = Glide(220, 1320, 0.45f);
  Curve vibrato = [rise](float x) { return rise(x) * (1 + 0.02f * std::sin(2 * Pi * 14 * x)); };
  Curve env = Swell(0.05f, 0.42f, 0.18f);
  AddTone(t, 0, 0.62f, vibrato, Scaled(env, 0.45f), Wave::Triangle);
  AddTone(t, 0, 0.62f, [vibrato](float x) { return vibrato(x) * 1.5f; }, Scaled(env, 0.18f));
  AddNoise(t, 0.3f, 0.35f, Scaled(Swell(0.1f, 0.15f, 0.2f), 0.18f), Filter::Highpass, Constant(6000), 0.7f, rng);
  AddTone(t, 0.42f, 0.22f, Constant(2640), Scaled(Pluck(0.003f, 0.06f), 0.2f));
  return t;
}

// The rocket leaving: a whoosh of air rising in pitch over a rumble.
Track RocketLaunch() {
  Track t(EffectRate, 1.2f);
  Rng rng(107);
  Curve body = Times(Swell(0.25f, 0.45f, 0.7f), Constant(0.8f));
  AddNoise(t, 0, 1.2f, body, Filter::Bandpass, Glide(350, 3800, 0.9f), 2.2f, rng);
  AddNoise(t, 0, 1.1f, Scaled(Swell(0.08f, 0.3f, 0.7f), 0.7f), Filter::Lowpass, Constant(240), 0.8f, rng);
  AddTone(t, 0.05f, 0.9f, Glide(500, 1700, 0.8f), Scaled(Swell(0.3f, 0.5f, 0.4f), 0.12f));
  return t;
}

}  // namespace

void AddShotEffects(std::vector<EffectDef>& out) {
  out.push_back({"Shoot", Shoot, 0.7f});
  out.push_back({"Button", Button, 0.55f});
  out.push_back({"Bubble", Bubble, 0.6f});
  out.push_back({"Explode", Explode, 0.6f});
  out.push_back({"WindMill", WindMill, 0.5f});
  out.push_back({"FallStrike", FallStrike, 0.45f});
  out.push_back({"Energy", Energy, 0.65f});
  out.push_back({"RocketLaunch", RocketLaunch, 0.8f});
}

}  // namespace SoundGen
