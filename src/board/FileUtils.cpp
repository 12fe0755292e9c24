/*
 * Turns a level number, a resource path or a disk path into a parsed level, or into a reason for
 * having none. Content loads meet in LoadLevelResource, which maps the path to a file and reads
 * its text, while LoadLevelFile reads from disk itself; both end in Parsed. The loads that return
 * only a level pass that result through LoggedLevel, which drops the reason once it has decided
 * whether to log it.
 */
#include "board/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "board/GameplayConstants.h"
#include "board/LevelFormat.h"
#include "platform/device/Clock.h"
#include "platform/device/DebugLog.h"
#include "platform/resources/Resources.h"

namespace Quorrel {

namespace {

struct LevelFolder {
  std::string_view resourcePrefix;
  std::string_view contentFolder;
};
// A path that starts with neither prefix is refused, so a new level folder needs an entry here.
// The match is case-sensitive.
constexpr LevelFolder LevelFolders[] = {{"Levels/", "levels/"}, {"DailyLevels/", "daily/"}};

// Headed like the format's own error lines, so every failure reads the same.
LevelRecordLoad Refused(const std::string& where, const std::string& reason, bool fileFound = false) {
  return {nullptr, "level file " + where + ": " + reason, fileFound};
}

LevelRecordLoad Parsed(std::string_view text, const std::string& where) {
  LevelFormat::ParseOutcome parsed = LevelFormat::TryParseLevel(text, where);
  // Having text to parse means a file was found, so the flag is true even when the parser refuses
  // it. LoggedLevel relies on this to tell a malformed file from an absent one.
  return {std::move(parsed.level), std::move(parsed.error), true};
}

// A content level whose number is checked before any file is looked for.
LevelRecordLoad LoadNumbered(const std::string& resource, bool inRange, const std::string& outOfRange) {
  // Built-in level 0 gives "level file levels/0.json: there is no built-in level 0". A resource
  // path that maps to no file heads the line itself.
  if (!inRange) return Refused(FileUtils::ContentFileOf(resource).value_or(resource), outOfRange);
  return FileUtils::LoadLevelResource(resource);
}

// Null-returning loads log what the player cannot see for themselves: a file that is there but
// refused.
std::shared_ptr<LevelInfo> LoggedLevel(LevelRecordLoad loaded) {
  if (!loaded.level && loaded.fileFound) Platform::Debug::LogError(loaded.error);
  return std::move(loaded.level);
}

}  // namespace

std::string FileUtils::LevelResourcePath(int levelNum) { return "Levels/" + std::to_string(levelNum); }

std::string FileUtils::DailyLevelResourcePath(int day) { return "DailyLevels/" + std::to_string(day); }

std::optional<std::string> FileUtils::ContentFileOf(std::string_view resourcePath) {
  for (const LevelFolder& folder : LevelFolders) {
    if (!resourcePath.starts_with(folder.resourcePrefix)) continue;
    // For "DailyLevels/5" the name is "5" and the result "daily/5.json". Only the characters are
    // checked, not the range, so "Levels/-1" also yields a file name.
    const std::string_view name = resourcePath.substr(folder.resourcePrefix.size());
    // Level names are numbers; anything else could walk out of the folder.
    if (name.empty() || name.find_first_not_of("-0123456789") != std::string_view::npos) return std::nullopt;
    return std::string(folder.contentFolder) + std::string(name) + ".json";
  }
  return std::nullopt;
}

LevelRecordLoad FileUtils::LoadLevelResource(std::string_view resourcePath) {
  const std::optional<std::string> file = ContentFileOf(resourcePath);
  if (!file) return Refused(std::string(resourcePath), "not a level in the content folder");
  const std::filesystem::path resolved = Platform::Resources::Resolve(*file);
  // When Resolve gives an empty path, the error line still names the content-relative file.
  const std::string where = resolved.empty() ? *file : resolved.string();
  const std::optional<std::string> text = Platform::Resources::LoadText(*file);
  if (!text) return Refused(where, "no such file in the content folder");
  return Parsed(*text, where);
}

LevelRecordLoad FileUtils::LoadLevelRecord(int levelNum) {
  return LoadNumbered(LevelResourcePath(levelNum), levelNum >= 1 && levelNum <= GameplayConstants::InnerLevelCount,
                      "there is no built-in level " + std::to_string(levelNum));
}

LevelRecordLoad FileUtils::LoadDailyLevelRecord(int day) {
  return LoadNumbered(DailyLevelResourcePath(day), day >= 1 && day <= DailyLevelCount,
                      "there is no daily level " + std::to_string(day));
}

LevelRecordLoad FileUtils::LoadLevelFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code error;
  // A folder also passes the exists test, so it is ruled out first. The error_code overloads do
  // not throw on a failed query; exists then answers false, and the path is reported as missing.
  if (std::filesystem::is_directory(file, error)) return Refused(name, "is a folder, not a level file");
  if (!std::filesystem::exists(file, error)) return Refused(name, "no such file");
  std::ifstream in(file, std::ios::binary);
  // From here on the file is known to exist, so these refusals set fileFound.
  if (!in) return Refused(name, std::string("cannot be opened: ") + std::strerror(errno), true);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Refused(name, "cannot be read", true);
  return Parsed(text.str(), name);
}

std::shared_ptr<LevelInfo> FileUtils::LoadLevel(int levelNum) {
  // Only the upper bound is checked here. A number below 1 goes on to the lookup, and gives null
  // without a log line when there is no such file.
  if (levelNum > GameplayConstants::InnerLevelCount) return nullptr;
  return LoggedLevel(LoadLevelResource(LevelResourcePath(levelNum)));
}

std::shared_ptr<LevelInfo> FileUtils::LoadDailyChallengeLevel() {
  return LoadDailyChallengeLevel(Platform::Clock::Now().day);
}

std::shared_ptr<LevelInfo> FileUtils::LoadDailyChallengeLevel(int day) {
  // The day is not range-checked: one without a file gives null quietly.
  return LoggedLevel(LoadLevelResource(DailyLevelResourcePath(day)));
}

std::shared_ptr<LevelInfo> FileUtils::ParseLevel(std::string_view jsonText, std::string_view sourceName) {
  return LevelFormat::ParseLevel(jsonText, sourceName);
}

}  // namespace Quorrel
