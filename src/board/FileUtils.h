#pragma once
// FileUtils: the one level loader. "Levels/{0}" is content/levels/{0}.json and "DailyLevels/{0}"
// is content/daily/{0}.json under the content root that Platform::Resources resolves (the build's
// content folder, $QUORREL_CONTENT or --content); a level file may also lie anywhere on disk.
//
// The record loads give the level or the reason there is none, one line headed "level file
// <file>: " (see LevelFormat.h for the reasons a file is refused), and log nothing: the caller
// decides what the player sees. The null-returning loads are built on them: a path with no file
// gives null and logs nothing, a file that is there but malformed gives null and logs its line.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/LevelInfo.h"

namespace Quorrel {

struct LevelRecordLoad {
  std::shared_ptr<LevelInfo> level;  // null on failure
  std::string error;                 // the whole error line on failure, empty otherwise
  bool fileFound = false;            // there was a file (which may still have been refused)
};

class FileUtils {
 public:
  // One daily level per day of the month.
  static constexpr int DailyLevelCount = 31;

  // --- With the reason a load failed: for the player's alert, the command line and the tools ---
  // The built-in level `levelNum`, 1 to GameplayConstants::InnerLevelCount.
  static LevelRecordLoad LoadLevelRecord(int levelNum);
  // The daily challenge of `day`, 1 to DailyLevelCount.
  static LevelRecordLoad LoadDailyLevelRecord(int day);
  // A level file anywhere on disk (--level-file, levelcheck).
  static LevelRecordLoad LoadLevelFile(const std::filesystem::path& file);
  // A level by resource path; a path outside the two level folders is refused.
  static LevelRecordLoad LoadLevelResource(std::string_view resourcePath);

  // --- Null on failure ---
  // Null for a number above GameplayConstants::InnerLevelCount, without looking for a file.
  static std::shared_ptr<LevelInfo> LoadLevel(int levelNum);
  // Today's daily level: the day of the month of the local date picks the file.
  static std::shared_ptr<LevelInfo> LoadDailyChallengeLevel();
  static std::shared_ptr<LevelInfo> LoadDailyChallengeLevel(int day);
  // A level from JSON text; `sourceName` heads the error line, which is logged.
  static std::shared_ptr<LevelInfo> ParseLevel(std::string_view jsonText, std::string_view sourceName);

  // "Levels/37", "DailyLevels/5".
  static std::string LevelResourcePath(int levelNum);
  static std::string DailyLevelResourcePath(int day);
  // The content-relative file behind a level resource path ("Levels/37" → "levels/37.json");
  // nullopt for a path outside the two level folders.
  static std::optional<std::string> ContentFileOf(std::string_view resourcePath);
};

}  // namespace Quorrel
