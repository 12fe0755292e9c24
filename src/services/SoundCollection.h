#pragma once
// SoundCollection: a list of clips a SoundSystem knows by name.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Quorrel {

struct SoundCollection {
  std::vector<std::shared_ptr<Platform::AudioClip>> Sounds;

  // The clips of these names; a name without a sound file is left out (one log line from the loader).
  static SoundCollection Load(std::span<const std::string_view> names);
  // Every effect of GameSoundStringConst.
  static SoundCollection GameEffects();
};

}  // namespace Quorrel
