/*
 * Reads a sound's length from its WAV file up front and loads the samples only when chunk() is
 * asked for them with a device open. The by-name cache shares ownership of clips, while a set of
 * raw pointers tracks each living clip, so FreeAllSamples also reaches those outside the cache. A
 * file that cannot be used is logged and gives a silent clip, not null.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <set>

#include "platform/audio/AudioDevice.h"
#include "platform/device/DebugLog.h"
#include "platform/render/AssetPaths.h"

namespace Quorrel::Platform {

namespace {

struct Registry {
  std::set<AudioClip*> live;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> byName;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

// Seconds of sound in a WAV file, read without a device; negative when unreadable.
float WavSeconds(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes)) {
    error = SDL_GetError();
    return -1;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  if (spec.freq <= 0 || frameBytes <= 0) {
    error = "no sample rate or channels";
    return -1;
  }
  // At 44100 Hz in 16-bit stereo a frame is 4 bytes, so 176400 bytes give 176400 / 4 / 44100 = 1
  // second.
  return static_cast<float>(static_cast<double>(bytes) / frameBytes / spec.freq);
}

}  // namespace

AudioClip::AudioClip() { TheRegistry().live.insert(this); }

AudioClip::~AudioClip() {
  TheRegistry().live.erase(this);
  if (chunk_ && AudioDevice::IsOpen()) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  Registry& r = TheRegistry();
  if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
  std::string relative = "sounds/" + std::string(name) + ".wav";
  // A name that IsSafeRelative refuses is not looked up at all and ends as a missing clip, like an
  // absent file.
  std::filesystem::path file = AssetPaths::IsSafeRelative(name) ? AssetPaths::Find(relative) : std::filesystem::path{};
  std::shared_ptr<AudioClip> clip;
  if (file.empty()) {
    Debug::LogWarning("Audio: no sound '" + relative + "' in the content or generated folders; it stays silent");
    clip = Silent(std::string(name), 0);
    clip->missing_ = true;
  } else {
    clip = FromFile(file, std::string(name));
  }
  // Missing and unreadable clips are cached too, so their warning is not repeated on each Load.
  r.byName.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name_ = std::move(name);
  std::string error;
  float seconds = WavSeconds(file, error);
  if (seconds < 0) {
    Debug::LogWarning("Audio: cannot read '" + file.string() + "' (" + error + "); it stays silent");
    clip->missing_ = true;
    return clip;
  }
  clip->file_ = file;
  clip->length_ = seconds;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name_ = std::move(name);
  clip->length_ = seconds > 0 ? seconds : 0;
  return clip;
}

// Clips still held elsewhere live on, and a later Load of the same name makes a second one.
void AudioClip::ClearCache() { TheRegistry().byName.clear(); }

Mix_Chunk* AudioClip::chunk() {
  // loadFailed_ keeps a bad file from being retried and logged on each play; FreeAllSamples clears
  // it, so a reopened device tries again.
  if (chunk_ || file_.empty() || loadFailed_ || !AudioDevice::IsOpen()) return chunk_;
  chunk_ = Mix_LoadWAV(file_.string().c_str());
  if (!chunk_) {
    loadFailed_ = true;
    Debug::LogWarning("Audio: cannot load '" + file_.string() + "' for the device (" + Mix_GetError() + "); it stays silent");
  }
  return chunk_;
}

void AudioClip::FreeAllSamples() {
  for (AudioClip* clip : TheRegistry().live) {
    if (clip->chunk_) Mix_FreeChunk(clip->chunk_);
    clip->chunk_ = nullptr;
    clip->loadFailed_ = false;
  }
}

}  // namespace Quorrel::Platform
