/*
 * Each forwarder resolves the shared reference again and skips the call on null, so on a screen
 * without a SoundSystem the two switches are not stored either.
 */
#include "services/SoundPlayer.h"

#include "platform/core/SceneSearch.h"
#include "services/SoundSystem.h"

namespace Quorrel {

void SoundPlayer::Initialize() { soundSystem = Platform::FindObjectOfType<SoundSystem>(); }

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
