/*
 * Plays one clip per use, then a timer coroutine returns the object to its pool or destroys it.
 */
#include "services/SoundFx.h"

#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Template.h"

namespace Quorrel {

using Platform::AudioSource;

void SoundFx::RegisterTemplate() {
  if (Platform::Templates::Has(kTemplatePath)) return;
  Platform::Templates::Register(kTemplatePath, [](Platform::GameObject& root) {
    root.AddComponent<AudioSource>();
    root.AddComponent<SoundFx>();
  });
}

void SoundFx::Awake() { audioSource = GetComponent<AudioSource>(); }

void SoundFx::Play(const std::shared_ptr<Platform::AudioClip>& clip) {
  if (!clip) return;
  // Covers a Play that comes before Awake has filled the reference.
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (AudioSource* source = audioSource.Get()) {
    source->clip = clip;
    source->Play();
  }
  // A timer left from an earlier clip would otherwise return the player while the new clip is
  // still sounding.
  if (kill_) StopCoroutine(kill_);
  kill_ = StartCoroutine(KillAfter(clip->length() + 0.1f));
}

Platform::Routine SoundFx::KillAfter(float seconds) {
  co_await Platform::WaitForSeconds{seconds};
  // Cleared first, so a reused player does not try to stop this finished timer.
  kill_ = {};
  KillSoundFx();
}

void SoundFx::KillSoundFx() {
  if (auto* pooled = GetComponent<Platform::PooledObject>(); pooled && pooled->ReturnToPool()) return;
  Platform::Destroy(gameObject());
}

}  // namespace Quorrel
