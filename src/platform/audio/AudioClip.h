#pragma once
// AudioClip: a sound by name, read from "sounds/<name>.wav" in the content folder or the
// generated-content folder. Its length is known with or without an audio device; the samples
// are loaded for the device when there is one. A missing or unreadable file gives one log line
// and a silent clip of length 0 that reports isMissing.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace Quorrel::Platform {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Cached by name.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name);
  // Plays silence for `seconds` (a stand-in of known length).
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);
  static void ClearCache();

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isMissing() const { return missing_; }
  // The samples for the open device, loaded on first use; null without a device or for silence.
  Mix_Chunk* chunk();

  // Frees every clip's samples (the device is closing).
  static void FreeAllSamples();

 private:
  AudioClip();
  std::string name_;
  std::filesystem::path file_;
  float length_ = 0;
  bool missing_ = false;
  bool loadFailed_ = false;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace Quorrel::Platform
