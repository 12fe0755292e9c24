// Rewards: stars, goals and coins, all bells and chimes in C major so they agree with the music.
#include "Effects.h"

namespace SoundGen {
namespace {

Curve Scaled(Curve a, float k) {
  return [a, k](float t) { return a(t) * k; };
}

// Shimmer: a breath of high noise behind a chime.
void Shimmer(Track& t, float at, float length, float level, Rng& rng) {
  AddNoise(t, at, length, Scaled(Swell(length * 0.2f, length * 0.4f, length * 0.6f), level), Filter::Highpass,
           Constant(7000), 0.7f, rng);
}

// A star flying to the bar: a swoosh up into three chimes.
Track ObtainStar() {
  Track t(EffectRate, 1.1f);
  Rng rng(301);
  AddNoise(t, 0, 0.3f, Scaled(Swell(0.2f, 0.22f, 0.08f), 0.25f), Filter::Bandpass, Glide(900, 5000, 0.25f), 2.5f, rng);
  const float notes[] = {79, 84, 88};
  for (int i = 0; i < 3; ++i) AddBell(t, 0.18f + i * 0.08f, MidiToHz(notes[i]), 0.32f, 0.4f);
  Shimmer(t, 0.2f, 0.7f, 0.12f, rng);
  return t;
}

// A star of the score bar lighting: one clear ding.
Track StarProgressBar() {
  Track t(EffectRate, 0.9f);
  Rng rng(302);
  AddBell(t, 0, MidiToHz(88), 0.4f, 0.55f);
  AddBell(t, 0.004f, MidiToHz(100), 0.2f, 0.12f);
  Shimmer(t, 0, 0.5f, 0.08f, rng);
  return t;
}

// A goal completed: a rising fifth over a soft major chord.
Track ReachedGoal() {
  Track t(EffectRate, 1.0f);
  Rng rng(303);
  AddBell(t, 0, MidiToHz(84), 0.3f, 0.45f);
  AddBell(t, 0.12f, MidiToHz(91), 0.4f, 0.5f);
  for (float note : {72.0f, 76.0f, 79.0f})
    AddTone(t, 0.1f, 0.85f, Constant(MidiToHz(note)), Scaled(Swell(0.04f, 0.35f, 0.45f), 0.1f), Wave::Triangle);
  Shimmer(t, 0.1f, 0.6f, 0.08f, rng);
  return t;
}

// Coins granted: two quick metallic clinks.
Track CoinsPopButton() {
  Track t(EffectRate, 0.55f);
  Rng rng(304);
  for (int i = 0; i < 2; ++i) {
    float at = i * 0.085f;
    float base = i == 0 ? 1975 : 2637;
    AddTone(t, at, 0.4f, Constant(base), Scaled(Pluck(0.001f, 0.09f), 0.5f));
    AddTone(t, at, 0.3f, Constant(base * 2.76f), Scaled(Pluck(0.001f, 0.05f), 0.25f));
    AddTone(t, at, 0.2f, Constant(base * 4.1f), Scaled(Pluck(0.001f, 0.025f), 0.12f));
    AddNoise(t, at, 0.01f, Scaled(Pluck(0.0003f, 0.002f), 0.3f), Filter::Highpass, Constant(6000), 0.7f, rng);
  }
  return t;
}

}  // namespace

void AddRewardEffects(std::vector<EffectDef>& out) {
  out.push_back({"ObtainStar", ObtainStar, 0.7f});
  out.push_back({"StarProgressBar", StarProgressBar, 0.65f});
  out.push_back({"ReachedGoal", ReachedGoal, 0.7f});
  out.push_back({"CoinsPopButton", CoinsPopButton, 0.6f});
}

}  // namespace SoundGen
