/*
 * Silences the game's log and gives a fuzz target files to work with, in a scratch folder made on
 * first use, shared by later calls and deleted at exit.
 */
#include "FuzzSupport.h"

#include <fstream>
#include <system_error>

#include <unistd.h>

#include "platform/device/DebugLog.h"

namespace Quorrel::Fuzz {

void QuietLog() { Platform::Debug::SetQuiet(true); }

namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder");
    // mkdtemp fills in the X's in place, so the pattern holds the real name only after the call.
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static Scratch scratch;
  return scratch.path;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ignored;
  // A failure here is ignored because the stream check below then reports it.
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + file.string());
}

}  // namespace Quorrel::Fuzz
