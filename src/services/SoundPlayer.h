#pragma once
// SoundPlayer: the static way to the current screen's SoundSystem. Initialize is called whenever
// a screen starts; with no sound system found every call does nothing.
#include <string>

#include "platform/core/Ref.h"

namespace Quorrel {

class SoundSystem;

class SoundPlayer {
 public:
  static inline Platform::Ref<SoundSystem> soundSystem;

  static void Initialize();
  static void PlaySoundFx(const std::string& soundName);
  static void SetSoundEnabled(bool value);
  static void SetMusicEnabled(bool value);
};

}  // namespace Quorrel
