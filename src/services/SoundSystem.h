#pragma once
// SoundSystem: the sound effects of one screen. It knows every clip of its collections by name
// and plays each on a pooled one-shot player while the "sound_enabled" switch is 1; the
// "music_enabled" switch mutes the background music. Both switches start at 1 on a fresh store.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"
#include "services/GameStringConst.h"
#include "services/SoundCollection.h"

namespace Quorrel {

class SoundSystem : public Platform::Component {
 public:
  static constexpr const char* SoundEnabledKey = GameStringConst::SoundEnabled;
  static constexpr const char* MusicEnabledKey = GameStringConst::MusicEnabled;
  static constexpr const char* kSceneObjectName = "SoundSystem";

  // Collections are given at creation: the clip map is built when the component wakes.
  explicit SoundSystem(std::vector<SoundCollection> collections = {}) : Collections(std::move(collections)) {}

  std::vector<SoundCollection> Collections;
  Platform::Ref<Platform::ObjectPool> soundFxPool;
  std::map<std::string, std::shared_ptr<Platform::AudioClip>> nameToSound;

  // A name that is not in the map does nothing.
  void PlaySoundFx(const std::string& soundName);
  void PlaySoundFx(const std::shared_ptr<Platform::AudioClip>& clip);
  void SetSoundEnabled(bool value);
  void SetMusicEnabled(bool value);

  // Makes `object` a screen's sound object: a pool of `poolSize` one-shot players and a sound
  // system with the given collections (every game effect by default).
  static SoundSystem& AddTo(Platform::GameObject& object, int poolSize = 8);
  static SoundSystem& AddTo(Platform::GameObject& object, int poolSize, std::vector<SoundCollection> collections);
  // What every scene carries, made with its other objects: the sound object "SoundSystem" with
  // every game effect, and the looping music (the one an earlier scene started plays on).
  static SoundSystem& CreateSceneSound();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Quorrel
