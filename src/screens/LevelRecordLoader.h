#pragma once
// Level records with the reason a load failed, for the player's alert and for the command line.
// Same files and rules as FileUtils; the error line names the file and the reason.
#include <filesystem>
#include <memory>
#include <string>

#include "board/LevelInfo.h"

namespace Quorrel {

struct LevelRecordLoad {
  std::shared_ptr<LevelInfo> level;  // null on failure
  std::string error;                 // "<file>: <reason>" on failure
};

// A level file anywhere on disk (--level-file).
LevelRecordLoad LoadLevelRecordFile(const std::filesystem::path& file);
// The built-in definition `number` (content/levels/<number>.json).
LevelRecordLoad LoadMapLevelRecord(int number);
// The daily challenge of `day` (content/daily/<day>.json).
LevelRecordLoad LoadDailyLevelRecord(int day);

}  // namespace Quorrel
