/*
 * Plays clips on mixer channels, or just keeps the time they would take when no channel could be
 * started. Each Play takes a new token and records it as its channel's owner. Volume changes, Stop
 * and isPlaying trust channel_ only while that token still matches, so a channel since claimed for
 * another sound is left alone.
 */
#include "platform/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {
uint64_t NextToken() {
  static uint64_t next = 0;
  return ++next;
}
int64_t NowMicros() { return Engine::Get().time().unscaledMicros; }
// MIX_MAX_VOLUME is 128, so 0.5 gives 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  ApplyVolume();
}

void AudioSource::ApplyVolume() const {
  if (AudioDevice::IsOpen() && AudioDevice::OwnsChannel(channel_, token_))
    Mix_Volume(channel_, mute_ ? 0 : MixVolume(volume_));
}

int AudioSource::StartOn(AudioClip& c, bool looping, float volumeScale) {
  Mix_Chunk* chunk = c.chunk();
  if (!chunk) return -1;
  // The first -1 asks for any free channel, the loop count -1 repeats without end; the result is
  // -1 when no channel is free.
  int ch = Mix_PlayChannel(-1, chunk, looping ? -1 : 0);
  if (ch >= 0) Mix_Volume(ch, mute_ ? 0 : MixVolume(volume_ * volumeScale));
  return ch;
}

void AudioSource::Play() {
  Stop();
  if (!clip || !isActiveAndEnabled()) return;
  token_ = NextToken();
  if (AudioDevice::IsOpen()) {
    channel_ = StartOn(*clip, loop, 1.0f);
    if (channel_ >= 0) AudioDevice::ClaimChannel(channel_, token_);
  }
  // Stop left channel_ at -1, so this covers both a closed device and a failed StartOn.
  if (channel_ < 0) {
    // Silent: keep the time the sound would take.
    silentPlaying_ = true;
    silentLoop_ = loop;
    silentUntilMicros_ = NowMicros() + SecondsToMicros(clip->length());
  }
}

void AudioSource::Stop() {
  if (AudioDevice::IsOpen() && AudioDevice::OwnsChannel(channel_, token_)) {
    Mix_HaltChannel(channel_);
    AudioDevice::ClaimChannel(channel_, 0);
  }
  channel_ = -1;
  silentPlaying_ = false;
}

bool AudioSource::isPlaying() const {
  if (channel_ >= 0)
    return AudioDevice::IsOpen() && AudioDevice::OwnsChannel(channel_, token_) && Mix_Playing(channel_) != 0;
  if (!silentPlaying_) return false;
  return silentLoop_ || NowMicros() < silentUntilMicros_;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled() || !AudioDevice::IsOpen()) return;
  int ch = StartOn(*oneShot, false, volumeScale);
  // The token is not kept, so this source does not control the one-shot later; the claim also ends
  // any older claim on the channel.
  if (ch >= 0) AudioDevice::ClaimChannel(ch, NextToken());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Quorrel::Platform
