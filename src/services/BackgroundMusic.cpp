/*
 * Awake decides which music object stays and prepares its AudioSource, and Start then sets it
 * playing; a duplicate leaves Awake before audioSource is set, so its Start would find nothing to
 * play.
 */
#include "services/BackgroundMusic.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneSearch.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundSystem.h"

namespace Quorrel {

using Platform::PlayerPrefs;

BackgroundMusic* BackgroundMusic::Current() { return Platform::FindObjectOfType<BackgroundMusic>(); }

void BackgroundMusic::Awake() {
  if (BackgroundMusic* other = Current(); other && other != this) {
    Platform::Destroy(gameObject());
    return;
  }
  // Only root objects survive loads; the music leaves its screen rather than keep it alive.
  if (transform().parent()) transform().SetParent(nullptr);
  Platform::DontDestroyOnLoad(gameObject());
  Platform::AudioSource* source = GetComponent<Platform::AudioSource>();
  if (!source) source = &gameObject().AddComponent<Platform::AudioSource>();
  // A clip already set on the source is kept; the default track is loaded only when there is none.
  if (!source->clip) source->clip = Platform::AudioClip::Load(GameSoundStringConst::Music);
  source->loop = true;
  // A key that was never stored leaves the music audible. Start does not look at the mute, so a
  // muted source is played too.
  if (PlayerPrefs::HasKey(SoundSystem::MusicEnabledKey) && PlayerPrefs::GetInt(SoundSystem::MusicEnabledKey) == 0)
    source->SetMute(true);
  audioSource = source;
}

void BackgroundMusic::Start() {
  if (Platform::AudioSource* source = audioSource.Get(); source && !source->isPlaying()) source->Play();
}

}  // namespace Quorrel
