#pragma once
// SoundFx: a pooled one-shot player. Play starts the clip on the object's audio source and hands
// the object back to its pool 0.1 s after the clip ends (game time).
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel {

class SoundFx : public Platform::Component {
 public:
  SoundFx() = default;

  // The template the sound system's pool builds its players from.
  static constexpr const char* kTemplatePath = "Sounds/SoundFx";
  // Registers kTemplatePath (an AudioSource and a SoundFx) with the current engine, once.
  static void RegisterTemplate();

  Platform::Ref<Platform::AudioSource> audioSource;

  void Play(const std::shared_ptr<Platform::AudioClip>& clip);
  // Gives this player back to its pool (destroys it when it has none).
  void KillSoundFx();

 protected:
  void Awake() override;

 private:
  Platform::Routine KillAfter(float seconds);
  // Sound plays on over a paused scene, and its object goes when it ends.
  bool RunsWhilePaused() const override { return true; }
  Platform::RoutineHandle kill_;
};

}  // namespace Quorrel
