/*
 * Turns a clip name into a sound: Awake indexes the clips of the collections by name, and
 * PlaySoundFx finds the clip and hands it to a SoundFx on an object taken from the pool. The two
 * switches live in PlayerPrefs rather than in the component, so they carry over from one screen's
 * system to the next.
 */
#include "services/SoundSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSearch.h"
#include "platform/device/DebugLog.h"
#include "platform/store/PlayerPrefs.h"
#include "services/BackgroundMusic.h"
#include "services/SoundFx.h"

namespace Quorrel {

using Platform::PlayerPrefs;

void SoundSystem::Awake() {
  if (!PlayerPrefs::HasKey(SoundEnabledKey)) PlayerPrefs::SetInt(SoundEnabledKey, 1);
  if (!PlayerPrefs::HasKey(MusicEnabledKey)) PlayerPrefs::SetInt(MusicEnabledKey, 1);
  soundFxPool = GetComponent<Platform::ObjectPool>();
  for (const SoundCollection& collection : Collections) {
    for (const auto& clip : collection.Sounds) {
      if (!clip) continue;
      // emplace leaves an existing entry alone, so the first clip wins. The same clip listed in
      // two collections passes silently; only a different clip under a used name is reported.
      auto [it, added] = nameToSound.emplace(clip->name(), clip);
      if (!added && it->second != clip)
        Platform::Debug::LogWarning("SoundSystem: two clips are named '" + clip->name() + "'; keeping the first");
    }
  }
}

void SoundSystem::Start() {
  if (Platform::ObjectPool* pool = soundFxPool.Get()) pool->Initialize();
}

void SoundSystem::PlaySoundFx(const std::string& soundName) {
  auto it = nameToSound.find(soundName);
  if (it != nameToSound.end() && it->second) PlaySoundFx(it->second);
}

void SoundSystem::PlaySoundFx(const std::shared_ptr<Platform::AudioClip>& clip) {
  // The switch is read for each sound, so a change takes effect with the next one and leaves
  // sounds already playing alone.
  if (PlayerPrefs::GetInt(SoundEnabledKey) != 1 || !clip) return;
  Platform::ObjectPool* pool = soundFxPool.Get();
  if (!pool) return;
  Platform::GameObject* player = pool->GetObject();
  if (!player) return;
  if (auto* fx = player->GetComponent<SoundFx>()) fx->Play(clip);
}

void SoundSystem::SetSoundEnabled(bool value) { PlayerPrefs::SetInt(SoundEnabledKey, value ? 1 : 0); }

void SoundSystem::SetMusicEnabled(bool value) {
  // Stored before the music is looked for, so the choice is kept even when no BackgroundMusic
  // exists.
  PlayerPrefs::SetInt(MusicEnabledKey, value ? 1 : 0);
  if (auto* music = Platform::FindObjectOfType<BackgroundMusic>())
    if (Platform::AudioSource* source = music->audioSource.Get()) source->SetMute(!value);
}

SoundSystem& SoundSystem::AddTo(Platform::GameObject& object, int poolSize) {
  return AddTo(object, poolSize, {SoundCollection::GameEffects()});
}

SoundSystem& SoundSystem::AddTo(Platform::GameObject& object, int poolSize, std::vector<SoundCollection> collections) {
  SoundFx::RegisterTemplate();
  // The pool has to be on the object before the SoundSystem is added, because Awake looks it up
  // there. A pool already present is reused with its template and size overwritten.
  auto& pool = object.GetComponent<Platform::ObjectPool>() ? *object.GetComponent<Platform::ObjectPool>() : object.AddComponent<Platform::ObjectPool>();
  pool.Template = SoundFx::kTemplatePath;
  pool.InitialSize = poolSize;
  return object.AddComponent<SoundSystem>(std::move(collections));
}

}  // namespace Quorrel
