#pragma once
// AudioSource: plays clips from its object. Play starts `clip` on a free mixer channel (looping
// when `loop`); PlayOneShot layers a clip without touching the main one. Volume and mute apply at
// once to what is playing. Deactivating or destroying the object stops it.
//
// Without an audio device nothing is heard, yet isPlaying stays true for the clip's length (or
// until Stop for a loop), measured in real time like the sound it stands for.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Quorrel::Platform {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);

  void Play();
  void Stop();
  bool isPlaying() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyVolume() const;
  int StartOn(AudioClip& c, bool looping, float volumeScale);

  float volume_ = 1.0f;
  bool mute_ = false;
  int channel_ = -1;
  uint64_t token_ = 0;             // this play's claim on its channel
  int64_t silentUntilMicros_ = 0;  // without a device: when the clip would have ended
  bool silentLoop_ = false;
  bool silentPlaying_ = false;
};

}  // namespace Quorrel::Platform
