#pragma once
// FileUtils: fetches level records by resource path. "Levels/{0}" is content/levels/{0}.json and
// "DailyLevels/{0}" is content/daily/{0}.json under the content root that Platform::Resources
// resolves (the build's content folder, $QUORREL_CONTENT or --content).
//
// A path with no file gives null and logs nothing: the caller decides what the player sees. A file
// that is there but malformed gives null and one error line naming the file, the place and the
// reason (see LevelFormat.h).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/LevelInfo.h"

namespace Quorrel {

class FileUtils {
 public:
  // Null for a number above GameplayConstants::InnerLevelCount, without looking for a file.
  static std::shared_ptr<LevelInfo> LoadLevel(int levelNum);
  // Today's daily level: the day of the month of the local date picks the file.
  static std::shared_ptr<LevelInfo> LoadDailyChallengeLevel();
  static std::shared_ptr<LevelInfo> LoadDailyChallengeLevel(int day);

  // A level file anywhere on disk (--level-file). Unlike the resource loads, a missing or
  // unreadable file is reported too, since the player named it.
  static std::shared_ptr<LevelInfo> LoadLevelFile(const std::filesystem::path& file);
  // A level from JSON text; `sourceName` heads the error line.
  static std::shared_ptr<LevelInfo> ParseLevel(std::string_view jsonText, std::string_view sourceName);

  // "Levels/37", "DailyLevels/5".
  static std::string LevelResourcePath(int levelNum);
  static std::string DailyLevelResourcePath(int day);
  // The content-relative file behind a level resource path ("Levels/37" → "levels/37.json");
  // nullopt for a path outside the two level folders.
  static std::optional<std::string> ContentFileOf(std::string_view resourcePath);
  // Loads a level by resource path; null when there is no such resource or it is malformed.
  static std::shared_ptr<LevelInfo> LoadLevelResource(std::string_view resourcePath);
};

}  // namespace Quorrel
