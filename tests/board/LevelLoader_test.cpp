/*
 * Checks the way from level JSON to a level record and back. ParseLevel works on text, while
 * LoadLevel and LoadDailyChallengeLevel first find a file under the content root; a failure gives
 * null, and malformed content also puts one line in the error log. The record loads hand the
 * reason back in their result instead and log nothing. Malformed text is mostly made from
 * SmallLevel by changing one piece with Replaced, so the expected error has a single cause. Tests
 * that write files use the LevelResources fixture, which points the content root at a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "support/LogCapture.h"
#include "board/FileUtils.h"
#include "board/LevelFormat.h"
#include "platform/device/Clock.h"
#include "platform/resources/Resources.h"
#include "support/World.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;

// Two rows of three: row 1 (the last) is full, row 0 holds two slots.
const std::string SmallLevel = R"({"Number": 1, "Rows": 2, "Columns": 3, "NumBubbles": 10,
  "Star1Score": 100, "Star2Score": 200, "Star3Score": 300,
  "Tiles": [[".", "c1"], ["c1", "c2i", "s0"]],
  "AvailableColors": [1, 2],
  "Goals": [{"kind": "CollectBubbles", "Type": 1, "Amount": 3}]})";

// Swaps the first occurrence only. When from is not found, the check records a failure and the
// text comes back unchanged, so a case whose pattern no longer matches SmallLevel shows up instead
// of quietly testing the unmodified level.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives an empty string when the file cannot be opened, so a missing file shows up as a text
// mismatch in the caller.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the folders on the way, since the fixture does not create its root. The stream is a
// temporary that closes at the end of the statement, so the text is written out before a loader
// reads it.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(LevelLoader, ReadsEveryFieldOfAWellFormedLevel) {
  auto level = FileUtils::ParseLevel(SmallLevel, "small.json");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Rows, 2);
  EXPECT_EQ(level->Columns, 3);
  EXPECT_EQ(level->NumBubbles, 10);
  EXPECT_EQ(level->Star3Score, 300);
  ASSERT_EQ(level->Tiles.size(), 2u);
  EXPECT_FALSE(level->Tiles[0].Tiles[0].has_value());
  EXPECT_EQ(level->Tiles[1].Tiles[1], TileInfo(BubbleTileInfo{ColorBubbleType::Brown, CoverType::Ice}));
  EXPECT_EQ(level->Tiles[1].Tiles[2], TileInfo(BlockerTileInfo{BlockerBubbleType::Stone}));
  EXPECT_EQ(level->AvailableColors, (std::vector<ColorBubbleType>{ColorBubbleType::Blue, ColorBubbleType::Brown}));
  EXPECT_TRUE(level->predefinedColors.empty());
  ASSERT_EQ(level->Goals.size(), 1u);
  EXPECT_EQ(ToString(level->Goals[0]), "Collect 3 blue bubbles");
  // SmallLevel names neither flag, so a level that omits them gets both set to true.
  // predefinedColors, equally absent, came out empty above.
  EXPECT_TRUE(level->IsSuperAimAvailable && level->IsCircleBombAvailable);
}

TEST(LevelLoader, EveryTokenReadsBackAsWritten) {
  // A token is a letter, a number and, for c and r only, an optional i or k cover; a dot is an
  // empty slot. Writing back must give the same spelling, or a saved level would differ from the
  // text it was read from.
  for (const char* token : {".", "c0", "c9", "c7i", "c3k", "r0", "r9", "r2i", "r5k", "s0", "s1", "s2", "s3", "b0",
                            "b1", "b2", "f0"}) {
    const auto parsed = LevelFormat::ParseTileToken(token);
    ASSERT_TRUE(parsed.ok) << token << ": " << parsed.reason;
    EXPECT_EQ(LevelFormat::TileToken(parsed.tile), token);
  }
}

TEST(LevelLoader, MalformedLevelsGiveNoRecordAndOneLineNamingThePlace) {
  struct Case {
    std::string json;
    // The start of the message after the file name; wording that follows the fragment may change
    // without breaking the case.
    std::string fragment;
  };
  const std::string& L = SmallLevel;
  const Case cases[] = {
      {"[1, 2]", "top level: expected a level object"},
      {Replaced(L, "\"Rows\": 2,", "\"Rows\": 2,,"), "line 1 column 25: invalid JSON"},
      {Replaced(L, "\"Number\": 1, ", ""), "field Number: missing"},
      {Replaced(L, "\"Rows\": 2", "\"Rows\": \"2\""), "field Rows: expected an integer, found string \"2\""},
      {Replaced(L, "\"Columns\": 3", "\"Columns\": 3.5"), "field Columns: expected an integer, found number 3.5"},
      {Replaced(L, "\"Columns\": 3", "\"Columns\": 1"), "field Columns: must be from 2 to 16, found 1"},
      {Replaced(L, "\"Columns\": 3", "\"Columns\": 17"), "field Columns: must be from 2 to 16, found 17"},
      {Replaced(L, "\"Rows\": 2", "\"Rows\": 61"), "field Rows: must be from 1 to 60, found 61"},
      {Replaced(L, "\"Rows\": 2", "\"Rows\": 1000"), "field Rows: must be from 1 to 60, found 1000"},
      // Too large for a double: nlohmann throws out_of_range, which once escaped the reader.
      {Replaced(L, "\"NumBubbles\": 10", "\"NumBubbles\": 1e400"), "line 1 column 54: invalid JSON: number overflow"},
      {Replaced(L, "\"NumBubbles\": 10", "\"NumBubbles\": 1e10"), "field NumBubbles: expected an integer, found number"},
      {Replaced(L, "\"NumBubbles\": 10", "\"NumBubbles\": 10, \"Lives\": 5"), "field Lives: is not a field of a level"},
      {Replaced(L, "\"Star3Score\": 300", "\"Star3Score\": 150"), "field Star3Score: must not be below Star2Score (200)"},
      {Replaced(L, "[[\".\", \"c1\"], ", "["), "field Tiles: has 1 rows, Rows is 2"},
      {Replaced(L, "[\".\", \"c1\"]", "[\".\"]"), "Tiles row 0: has 1 tokens, needs 2"},
      {Replaced(L, "\"c2i\", \"s0\"]", "\"c2i\"]"), "Tiles row 1: has 2 tokens, needs 3"},
      {Replaced(L, "[\".\", \"c1\"]", "\"c1\""), "Tiles row 0: expected a list of tokens, found string \"c1\""},
      {Replaced(L, "\"c2i\"", "\"x2\""), "Tiles row 1 column 1: unknown token \"x2\""},
      {Replaced(L, "\"c2i\"", "\"c02\""), "Tiles row 1 column 1: unknown token \"c02\""},
      {Replaced(L, "\"c2i\"", "\"c12\""), "Tiles row 1 column 1: token \"c12\": 12 is not a ColorBubbleType (0 to 9)"},
      {Replaced(L, "\"c2i\"", "\"r2x\""), "Tiles row 1 column 1: unknown token \"r2x\""},
      {Replaced(L, "\"s0\"", "\"s0i\""), "Tiles row 1 column 2: token \"s0i\": only colour and random bubbles take a cover"},
      {Replaced(L, "\"s0\"", "\"s4\""), "Tiles row 1 column 2: token \"s4\": 4 is not a BlockerBubbleType (0 to 3)"},
      {Replaced(L, "\"s0\"", "\"b3\""), "Tiles row 1 column 2: token \"b3\": 3 is not a BoosterBubbleType (0 to 2)"},
      {Replaced(L, "\"s0\"", "\"f1\""), "Tiles row 1 column 2: token \"f1\": 1 is not a CollectableBubbleType (0 to 0)"},
      {Replaced(L, "\"s0\"", "7"), "Tiles row 1 column 2: expected a token string, found number 7"},
      {Replaced(L, "[1, 2]", "[]"), "field AvailableColors: must list at least one colour"},
      {Replaced(L, "[1, 2]", "[1, 10]"), "AvailableColors entry 1: 10 is not a ColorBubbleType (0 to 9)"},
      {Replaced(L, "[1, 2]", "[2, 2]"), "AvailableColors entry 1: colour 2 is listed twice"},
      {Replaced(L, "\"Goals\"", "\"predefinedColors\": [\"red\"], \"Goals\""),
       "predefinedColors entry 0: expected a ColorBubbleType number, found string \"red\""},
      {Replaced(L, "CollectBubbles", "CollectStars"), "Goals entry 0 field kind: unknown goal kind \"CollectStars\""},
      {Replaced(L, "\"Type\": 1, ", ""), "Goals entry 0 field Type: missing"},
      {Replaced(L, "\"Amount\": 3", "\"Amount\": 0"), "Goals entry 0 field Amount: must be from 1 to"},
      {Replaced(L, "\"Amount\": 3", "\"Amount\": 3, \"Colour\": 1"), "Goals entry 0 field Colour: is not a field"},
      {Replaced(L, "\"Goals\"", "\"IsSuperAimAvailable\": 1, \"Goals\""),
       "field IsSuperAimAvailable: expected true or false, found number 1"},
  };
  for (const Case& c : cases) {
    Testing::ErrorLog log;
    EXPECT_EQ(FileUtils::ParseLevel(c.json, "levels/9.json"), nullptr) << c.fragment;
    ASSERT_EQ(log.lines.size(), 1u) << c.fragment;
    EXPECT_NE(log.lines[0].find("level file levels/9.json: " + c.fragment), std::string::npos)
        << "expected: " << c.fragment << "\n     got: " << log.lines[0];
  }
}

// Row 0 has two slots, yet three tokens are accepted and all kept in the record. Only a row with
// too few tokens is rejected, so code reading Tiles must not take the length of a row as the width
// of the board row.
TEST(LevelLoader, RowsWiderThanTheBoardRowAreAllowed) {
  auto level = FileUtils::ParseLevel(Replaced(SmallLevel, "[\".\", \"c1\"]", "[\".\", \"c1\", \"c3\"]"), "wide");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Tiles[0].Tiles.size(), 3u);
}

TEST(LevelLoader, ShippedLevelsLoadAndWriteBackToTheSameText) {
  for (int number : {1, 2, 3}) {
    Testing::ErrorLog log;
    auto level = FileUtils::LoadLevel(number);
    ASSERT_NE(level, nullptr) << number;
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(level->Number, number);
    const fs::path file = Platform::Resources::Resolve(*FileUtils::ContentFileOf(FileUtils::LevelResourcePath(number)));
    // Compares the full text, so the field order and whitespace of ToText are part of the format:
    // changing either means rewriting the shipped files too.
    EXPECT_EQ(LevelFormat::ToText(*level), ReadFile(file)) << file;
    EXPECT_EQ(*FileUtils::ParseLevel(LevelFormat::ToText(*level), "again"), *level);
  }
}

// Gives each test an empty content root of its own. The root is a process-wide setting, so it has
// to be put back afterwards for tests such as the shipped-level one, which read the real folder.
class LevelResources : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = Platform::Resources::ContentRoot();
    // The process id keeps test processes running at the same time out of each other's folder;
    // remove_all then clears what an earlier run with the same id may have left.
    root_ = fs::temp_directory_path() / ("quorrel-board-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    Platform::Resources::SetContentRoot(root_);
  }
  void TearDown() override {
    Platform::Resources::SetContentRoot(previousRoot_);
    fs::remove_all(root_);
  }
  fs::path root_;
  Testing::World world;

 private:
  fs::path previousRoot_;
};

TEST_F(LevelResources, LevelNumbersMapToLevelFilesUpToTheLastBuiltInLevel) {
  EXPECT_EQ(FileUtils::LevelResourcePath(37), "Levels/37");
  EXPECT_EQ(FileUtils::ContentFileOf("Levels/37"), "levels/37.json");
  EXPECT_EQ(FileUtils::ContentFileOf("DailyLevels/5"), "daily/5.json");
  EXPECT_EQ(FileUtils::ContentFileOf("Levels/../config/x"), std::nullopt);
  EXPECT_EQ(FileUtils::ContentFileOf("Popups/WinPopup"), std::nullopt);

  WriteFile(root_ / "levels/580.json", Replaced(SmallLevel, "\"Number\": 1", "\"Number\": 580"));
  // A well-formed file exists for 581, so the null below comes from the limit of 580 and not from
  // a missing file.
  WriteFile(root_ / "levels/581.json", SmallLevel);
  Testing::ErrorLog log;
  ASSERT_NE(FileUtils::LoadLevel(580), nullptr);
  EXPECT_EQ(FileUtils::LoadLevel(580)->Number, 580);
  EXPECT_EQ(FileUtils::LoadLevel(581), nullptr);
  // No file is no record, and not an error of the loader's.
  EXPECT_EQ(FileUtils::LoadLevel(12), nullptr);
  EXPECT_EQ(FileUtils::LoadLevel(0), nullptr);
  EXPECT_EQ(FileUtils::LoadLevel(-3), nullptr);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelResources, DailyLevelFollowsTheDayOfTheMonth) {
  WriteFile(root_ / "daily/31.json", Replaced(SmallLevel, "\"Number\": 1", "\"Number\": 31"));
  Platform::Clock::SetFixed({2026, 1, 31, 9, 0, 0});
  ASSERT_NE(FileUtils::LoadDailyChallengeLevel(), nullptr);
  EXPECT_EQ(FileUtils::LoadDailyChallengeLevel()->Number, 31);
  // The day is now 1, and only daily/31.json was written, so nothing is found.
  Platform::Clock::SetFixed({2026, 2, 1, 9, 0, 0});
  EXPECT_EQ(FileUtils::LoadDailyChallengeLevel(), nullptr);
}

TEST_F(LevelResources, AMalformedFileIsReportedWithItsPath) {
  WriteFile(root_ / "levels/7.json", Replaced(SmallLevel, "\"c2i\"", "\"q\""));
  Testing::ErrorLog log;
  EXPECT_EQ(FileUtils::LoadLevel(7), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  // LoadLevel reports the full path under the content root, whereas ParseLevel used just the name
  // it was given.
  EXPECT_NE(log.lines[0].find((root_ / "levels/7.json").string() + ": Tiles row 1 column 1: unknown token \"q\""),
            std::string::npos)
      << log.lines[0];
}

TEST_F(LevelResources, RecordLoadsGiveTheLevelOrOneLineWithTheFileAndTheReason) {
  WriteFile(root_ / "levels/7.json", Replaced(SmallLevel, "\"c2i\"", "\"q\""));
  WriteFile(root_ / "daily/4.json", SmallLevel);
  WriteFile(root_ / "elsewhere/mine.json", SmallLevel);
  // A folder whose name ends in .json, to show that the extension alone does not make it a level
  // file.
  fs::create_directories(root_ / "elsewhere/folder.json");
  struct Case {
    const char* name;
    LevelRecordLoad loaded;
    std::string error;  // empty: a level
    bool fileFound;
  };
  const std::string here = root_.string();
  // The loads run while this array is being built, so the files above have to be written first.
  // fileFound separates a file that exists but cannot be parsed, true for levels/7.json, from one
  // that is absent, out of range or a folder, where it is false.
  const Case cases[] = {
      {"daily level", FileUtils::LoadDailyLevelRecord(4), "", true},
      {"file anywhere", FileUtils::LoadLevelFile(root_ / "elsewhere/mine.json"), "", true},
      {"malformed", FileUtils::LoadLevelRecord(7),
       "level file " + here + "/levels/7.json: Tiles row 1 column 1: unknown token \"q\" (expected ., cN, rN, sN, bN or f0)",
       true},
      {"no file", FileUtils::LoadLevelRecord(12), "level file levels/12.json: no such file in the content folder", false},
      {"below the first", FileUtils::LoadLevelRecord(0), "level file levels/0.json: there is no built-in level 0", false},
      {"past the last", FileUtils::LoadLevelRecord(581), "level file levels/581.json: there is no built-in level 581", false},
      {"no such day", FileUtils::LoadDailyLevelRecord(32), "level file daily/32.json: there is no daily level 32", false},
      {"not a level path", FileUtils::LoadLevelResource("Popups/WinPopup"), "level file Popups/WinPopup: not a level in the content folder", false},
      {"missing file", FileUtils::LoadLevelFile(root_ / "elsewhere/none.json"), "level file " + here + "/elsewhere/none.json: no such file", false},
      {"folder", FileUtils::LoadLevelFile(root_ / "elsewhere/folder.json"),
       "level file " + here + "/elsewhere/folder.json: is a folder, not a level file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A load gives either a level or a reason, never both and never neither.
    EXPECT_EQ(c.loaded.level == nullptr, !c.error.empty());
    EXPECT_EQ(c.loaded.error, c.error);
    EXPECT_EQ(c.loaded.fileFound, c.fileFound);
  }
}

TEST_F(LevelResources, RecordLoadsLogNothing) {
  Testing::ErrorLog log;
  EXPECT_EQ(FileUtils::LoadLevelFile(root_ / "none.json").level, nullptr);
  // A lone brace is cut-off JSON. LoadLevel logs a line for malformed content, while the record
  // load leaves reporting to its caller.
  WriteFile(root_ / "levels/7.json", "{");
  EXPECT_EQ(FileUtils::LoadLevelRecord(7).level, nullptr);
  EXPECT_TRUE(log.lines.empty());
}

TEST(LevelGoals, TextForms) {
  EXPECT_EQ(ToString(CollectBubblesGoal{ColorBubbleType::Red, 12}), "Collect 12 red bubbles");
  // The text names the random slot, not Blue, the real colour behind it.
  EXPECT_EQ(ToString(CollectRandomBubblesGoal{RandomBubbleType::Random3, ColorBubbleType::Blue, 5}),
            "Collect 5 random3 bubbles");
  EXPECT_EQ(ToString(CollectCollectablesGoal{CollectableBubbleType::Fish, 3}), "Collect 3 collectables");
  EXPECT_EQ(ToString(CollectLeavesGoal{4}), "Collect 4 leaves");
}

TEST(LevelGoals, InitializeListsEveryColourInOrder) {
  LevelInfo info;
  // Cleared first so that the last check proves Initialize sets it, not the member's default.
  info.IsCircleBombAvailable = false;
  info.Initialize();
  ASSERT_EQ(info.AvailableColors.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(static_cast<int>(info.AvailableColors[static_cast<size_t>(i)]), i);
  EXPECT_TRUE(info.IsCircleBombAvailable);
}

}  // namespace
}  // namespace Quorrel
