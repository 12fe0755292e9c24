#pragma once

#include <string>

#include "Synth.h"

namespace SoundGen {

// Writes the track as 16-bit PCM mono WAV; returns an error message, empty on success.
std::string SaveWav(const Track& track, const std::string& path);

}  // namespace SoundGen
