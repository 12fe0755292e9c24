#pragma once
// AudioDevice: the process's one sound output (SDL_mixer). Open tries once per call; without a
// device (none present, or SDL_AUDIODRIVER naming one that fails) one log line says so and the
// game carries on silent: clips still know their lengths and sources still report playing for as
// long as they would be heard.
#include <cstdint>
#include <string>

namespace Quorrel::Platform {

class AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // True when sound can be heard. Safe to call again; an open device stays open.
  static bool Open();
  // Stops every channel and frees every loaded sample; clips reload if the device opens again.
  static void Close();
  static bool IsOpen();
  // The device's sample rate, channel count and bytes per sample (0 when closed).
  static int frequency();
  static int channels();
  static int bytesPerSample();

  // Channel bookkeeping for AudioSource: who last started each channel.
  static void ClaimChannel(int channel, uint64_t owner);
  static bool OwnsChannel(int channel, uint64_t owner);
};

}  // namespace Quorrel::Platform
