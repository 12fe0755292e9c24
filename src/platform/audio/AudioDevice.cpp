/*
 * Opens and closes the SDL_mixer output and keeps its format and an owner token for each mixer
 * channel. Samples can be loaded and played only between Open and Close. The mixer reuses
 * channels, so AudioSource claims one after starting it and checks that claim before touching it
 * again.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

#include "platform/device/DebugLog.h"

namespace Quorrel::Platform {

namespace {

struct State {
  bool open = false;
  bool reportedFailure = false;
  int frequency = 0, channels = 0, bytesPerSample = 0;
  std::array<uint64_t, AudioDevice::kChannels> owners{};
};

State& TheState() {
  static State s;
  return s;
}

}  // namespace

bool AudioDevice::Open() {
  State& s = TheState();
  if (s.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // The flag outlives the call and covers both failures, so repeated tries log one warning in
    // all.
    if (!s.reportedFailure)
      Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    s.reportedFailure = true;
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (!s.reportedFailure)
      Debug::LogWarning(std::string("Audio: cannot open the audio device (") + Mix_GetError() + "); the game runs silent");
    s.reportedFailure = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  int freq = 0, chans = 0;
  Uint16 format = 0;
  // The device may run in another format than the one asked for, so the real values are read back.
  Mix_QuerySpec(&freq, &format, &chans);
  s.frequency = freq;
  s.channels = chans;
  s.bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  s.owners.fill(0);
  s.open = true;
  return true;
}

void AudioDevice::Close() {
  State& s = TheState();
  if (!s.open) return;
  // Order matters: playback stops before the samples it reads are freed, and they are freed while
  // the mixer is still open.
  Mix_HaltChannel(-1);
  AudioClip::FreeAllSamples();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
  s.frequency = s.channels = s.bytesPerSample = 0;
  s.owners.fill(0);
}

bool AudioDevice::IsOpen() { return TheState().open; }
int AudioDevice::frequency() { return TheState().frequency; }
int AudioDevice::channels() { return TheState().channels; }
int AudioDevice::bytesPerSample() { return TheState().bytesPerSample; }

void AudioDevice::ClaimChannel(int channel, uint64_t owner) {
  if (channel >= 0 && channel < kChannels) TheState().owners[static_cast<size_t>(channel)] = owner;
}

// Owner 0 stands for an unclaimed channel; AudioSource's tokens start at 1.
bool AudioDevice::OwnsChannel(int channel, uint64_t owner) {
  return channel >= 0 && channel < kChannels && TheState().owners[static_cast<size_t>(channel)] == owner;
}

}  // namespace Quorrel::Platform
