#include "board/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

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
constexpr LevelFolder LevelFolders[] = {{"Levels/", "levels/"}, {"DailyLevels/", "daily/"}};

}  // namespace

std::string FileUtils::LevelResourcePath(int levelNum) { return "Levels/" + std::to_string(levelNum); }

std::string FileUtils::DailyLevelResourcePath(int day) { return "DailyLevels/" + std::to_string(day); }

std::optional<std::string> FileUtils::ContentFileOf(std::string_view resourcePath) {
  for (const LevelFolder& folder : LevelFolders) {
    if (!resourcePath.starts_with(folder.resourcePrefix)) continue;
    const std::string_view name = resourcePath.substr(folder.resourcePrefix.size());
    // Level names are numbers; anything else could walk out of the folder.
    if (name.empty() || name.find_first_not_of("-0123456789") != std::string_view::npos) return std::nullopt;
    return std::string(folder.contentFolder) + std::string(name) + ".json";
  }
  return std::nullopt;
}

std::shared_ptr<LevelInfo> FileUtils::LoadLevelResource(std::string_view resourcePath) {
  const std::optional<std::string> file = ContentFileOf(resourcePath);
  if (!file) return nullptr;
  const std::optional<std::string> text = Platform::Resources::LoadText(*file);
  if (!text) return nullptr;
  const std::filesystem::path resolved = Platform::Resources::Resolve(*file);
  return LevelFormat::ParseLevel(*text, resolved.empty() ? *file : resolved.string());
}

std::shared_ptr<LevelInfo> FileUtils::LoadLevel(int levelNum) {
  if (levelNum > GameplayConstants::InnerLevelCount) return nullptr;
  return LoadLevelResource(LevelResourcePath(levelNum));
}

std::shared_ptr<LevelInfo> FileUtils::LoadDailyChallengeLevel() {
  return LoadDailyChallengeLevel(Platform::Clock::Now().day);
}

std::shared_ptr<LevelInfo> FileUtils::LoadDailyChallengeLevel(int day) {
  return LoadLevelResource(DailyLevelResourcePath(day));
}

std::shared_ptr<LevelInfo> FileUtils::LoadLevelFile(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    Platform::Debug::LogError("level file " + file.string() + ": is a folder, not a file");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Platform::Debug::LogError("level file " + file.string() + ": cannot be opened: " + std::strerror(errno));
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    Platform::Debug::LogError("level file " + file.string() + ": cannot be read");
    return nullptr;
  }
  return LevelFormat::ParseLevel(text.str(), file.string());
}

std::shared_ptr<LevelInfo> FileUtils::ParseLevel(std::string_view jsonText, std::string_view sourceName) {
  return LevelFormat::ParseLevel(jsonText, sourceName);
}

}  // namespace Quorrel
