#pragma once
// BackgroundMusic: the looping music, on an object that survives scene changes. It starts muted
// when "music_enabled" is stored as 0. A second BackgroundMusic made while one lives (a screen
// built again) removes its own object, so the music plays on without a restart. An object with
// a parent is moved to the root first, since only root objects survive loads.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel {

class BackgroundMusic : public Platform::Component {
 public:
  BackgroundMusic() = default;

  Platform::Ref<Platform::AudioSource> audioSource;

  // The music object that lives now, if any.
  static BackgroundMusic* Current();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Quorrel
