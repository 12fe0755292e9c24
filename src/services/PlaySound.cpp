/*
 * Forwards a sound name to the shared SoundPlayer, keeping no state.
 */
#include "services/PlaySound.h"

#include "services/SoundPlayer.h"

namespace Quorrel {

void PlaySound::Play(const std::string& soundName) { SoundPlayer::PlaySoundFx(soundName); }

}  // namespace Quorrel
