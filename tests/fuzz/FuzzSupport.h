#pragma once
// Shared by the fuzz targets: inputs as text, a quiet log and a scratch folder per process.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace Quorrel::Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Every target logs through the game's own log; millions of lines would only slow it down.
void QuietLog();

// A folder of this process's own, removed at exit.
const std::filesystem::path& ScratchFolder();

// Writes bytes to a file, replacing it.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// A property the target checks failed: print it and abort, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace Quorrel::Fuzz
