/*
 * Forwards a sound's name to SoundPlayer, keeping no state itself.
 */
#include "meta/PlaySound.h"

#include "meta/SoundPlayer.h"

namespace Quorrel {

void PlaySound::Play(const std::string& soundName) { SoundPlayer::PlaySoundFx(soundName); }

}  // namespace Quorrel
