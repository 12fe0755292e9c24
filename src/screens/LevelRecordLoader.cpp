/*
 * Loads level records from a disk path or from the content folder, and reports failure as a null
 * level with a readable line rather than an exception. Both routes get the text first and then
 * share LevelFormat's parser, whose own error is passed on unchanged. The map and daily loaders
 * only add a number range and a message.
 */
#include "screens/LevelRecordLoader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "board/FileUtils.h"
#include "board/GameplayConstants.h"
#include "board/LevelFormat.h"
#include "platform/resources/Resources.h"

namespace Quorrel {

LevelRecordLoad LoadLevelRecordFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  // Passing an error_code selects the filesystem overloads that do not throw on a failed query.
  std::error_code error;
  // Tested before opening, since on some systems a folder opens as a stream and fails only when
  // read.
  if (std::filesystem::is_directory(file, error)) return {nullptr, name + ": is a folder, not a level file"};
  if (!std::filesystem::exists(file, error)) return {nullptr, name + ": no such file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, name + ": cannot be opened: " + std::strerror(errno)};
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in; str() is then empty and the parser gets to
  // judge it.
  text << in.rdbuf();
  if (in.bad()) return {nullptr, name + ": cannot be read"};
  LevelFormat::ParseOutcome parsed = LevelFormat::TryParseLevel(text.str(), name);
  return {std::move(parsed.level), std::move(parsed.error)};
}

namespace {

// One daily level per day of the month.
constexpr int kDailyLevelCount = 31;

// The caller decides through exists whether the number is in range, so day 32 gets the "no daily
// level" message without a file lookup.
LevelRecordLoad LoadContentRecord(const std::string& resource, bool exists, const std::string& missing) {
  const std::optional<std::string> file = FileUtils::ContentFileOf(resource);
  const std::string shown = file ? *file : resource;
  if (!file || !exists) return {nullptr, shown + ": " + missing};
  const std::filesystem::path resolved = Platform::Resources::Resolve(*file);
  // Errors name the resolved path when there is one, otherwise the content name.
  const std::string where = resolved.empty() ? shown : resolved.string();
  const std::optional<std::string> text = Platform::Resources::LoadText(*file);
  if (!text) return {nullptr, where + ": no such file in the content folder"};
  LevelFormat::ParseOutcome parsed = LevelFormat::TryParseLevel(*text, where);
  return {std::move(parsed.level), std::move(parsed.error)};
}

}  // namespace

LevelRecordLoad LoadMapLevelRecord(int number) {
  return LoadContentRecord(FileUtils::LevelResourcePath(number), number >= 1 && number <= GameplayConstants::InnerLevelCount,
                           "there is no built-in level " + std::to_string(number));
}

LevelRecordLoad LoadDailyLevelRecord(int day) {
  return LoadContentRecord(FileUtils::DailyLevelResourcePath(day), day >= 1 && day <= kDailyLevelCount,
                           "there is no daily level " + std::to_string(day));
}

}  // namespace Quorrel
