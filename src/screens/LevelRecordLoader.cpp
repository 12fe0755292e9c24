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
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) return {nullptr, name + ": is a folder, not a level file"};
  if (!std::filesystem::exists(file, error)) return {nullptr, name + ": no such file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, name + ": cannot be opened: " + std::strerror(errno)};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {nullptr, name + ": cannot be read"};
  LevelFormat::ParseOutcome parsed = LevelFormat::TryParseLevel(text.str(), name);
  return {std::move(parsed.level), std::move(parsed.error)};
}

LevelRecordLoad LoadMapLevelRecord(int number) {
  const std::string resource = FileUtils::LevelResourcePath(number);
  const std::optional<std::string> file = FileUtils::ContentFileOf(resource);
  const std::string shown = file ? *file : resource;
  if (!file || number < 1 || number > GameplayConstants::InnerLevelCount)
    return {nullptr, shown + ": there is no built-in level " + std::to_string(number)};
  const std::filesystem::path resolved = Platform::Resources::Resolve(*file);
  const std::string where = resolved.empty() ? shown : resolved.string();
  const std::optional<std::string> text = Platform::Resources::LoadText(*file);
  if (!text) return {nullptr, where + ": no such file in the content folder"};
  LevelFormat::ParseOutcome parsed = LevelFormat::TryParseLevel(*text, where);
  return {std::move(parsed.level), std::move(parsed.error)};
}

}  // namespace Quorrel
