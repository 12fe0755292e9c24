#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace SoundGen {

inline constexpr int EffectRate = 44100;
inline constexpr int MusicRate = 22050;

// One sound effect; `name` is the name the game plays it by and the file name (name + ".wav").
struct EffectDef {
  std::string name;
  std::function<Track()> make;
  float peak;  // loudness after normalising: clicks sit lower than explosions
};

// Every effect the game plays, in a fixed order.
std::vector<EffectDef> AllEffects();

// The families the catalogue is made of.
void AddShotEffects(std::vector<EffectDef>& out);
void AddBlastEffects(std::vector<EffectDef>& out);
void AddRewardEffects(std::vector<EffectDef>& out);

// The background music: a seamless loop.
Track MakeMusic();

}  // namespace SoundGen
