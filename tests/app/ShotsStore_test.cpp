// --shots as the app runs it: which store it uses decides whether the same command always prints
// the same board, and whether it touches the player's progress.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "support/ServiceTestSupport.h"
#include "platform/device/Device.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;

// A red pair and red shots: one shot up the middle clears the board and wins level 400.
constexpr const char* kWinInOne = R"({"Number": 400, "Rows": 1, "Columns": 11, "NumBubbles": 5,
  "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
  "Tiles": [[".", ".", ".", ".", "c7", "c7", ".", ".", ".", ".", "."]],
  "AvailableColors": [7], "predefinedColors": [7, 7, 7, 7, 7], "Goals": []})";

std::string RunApp(const std::vector<std::string>& args, int& status) {
  const CommandLine::Result parsed = CommandLine::Parse(args);
  EXPECT_TRUE(parsed.options) << parsed.error;
  if (!parsed.options) return {};
  testing::internal::CaptureStdout();
  status = App::Run(*parsed.options);
  return testing::internal::GetCapturedStdout();
}

int StoredNextLevel(const fs::path& file) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'next_level'", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

TEST(ShotsStore, WithoutADataFolderEachRunStartsFreshAndLeavesThePlayersStoreAlone) {
  Platform::Testing::TempFolder home, level;
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  Platform::Device::SetDataFolder({});
  const fs::path file = level.Write("400.json", kWinInOne);
  const std::vector<std::string> args = {"--shots", "90", "--level-file", file.string()};

  int first = -1, second = -1;
  const std::string once = RunApp(args, first);
  const std::string twice = RunApp(args, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_NE(once.find("state=won"), std::string::npos) << once;
  EXPECT_EQ(once, twice) << "the same command prints the same board";
  EXPECT_FALSE(fs::exists(home / "quorrel" / "prefs.sqlite3")) << "the player's store is not written";

  // With --data-dir the run writes there: a won level 400 unlocks 401.
  Platform::Testing::TempFolder data;
  int status = -1;
  std::vector<std::string> withData = args;
  withData.insert(withData.end(), {"--data-dir", data.path().string()});
  RunApp(withData, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(StoredNextLevel(data / "prefs.sqlite3"), 401);
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace Quorrel
