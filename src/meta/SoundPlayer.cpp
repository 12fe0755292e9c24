/*
 * Passes sound and music calls on to the SoundSystem that Initialize last looked up. While that
 * reference is empty, the calls do nothing and report nothing.
 */
#include "meta/SoundPlayer.h"

#include "meta/SceneSearch.h"
#include "meta/SoundSystem.h"

namespace Quorrel {

void SoundPlayer::Initialize() { soundSystem = FindObjectOfType<SoundSystem>(); }

void SoundPlayer::PlaySoundFx(const std::string& soundName) {
  if (SoundSystem* s = soundSystem.Get()) s->PlaySoundFx(soundName);
}

void SoundPlayer::SetSoundEnabled(bool value) {
  if (SoundSystem* s = soundSystem.Get()) s->SetSoundEnabled(value);
}

void SoundPlayer::SetMusicEnabled(bool value) {
  if (SoundSystem* s = soundSystem.Get()) s->SetMusicEnabled(value);
}

}  // namespace Quorrel
