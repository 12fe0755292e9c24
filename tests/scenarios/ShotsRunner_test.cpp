// The --shots runner as level designers use it: a level file, angles, and the printed board.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/LevelFormat.h"
#include "devtools/ShotsRunner.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

// A red pair on a full top row and red shots; blue bubbles at the sides stay.
constexpr const char* kPairLevel = R"({"Number": 20, "Rows": 1, "Columns": 11, "NumBubbles": 5,
  "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
  "Tiles": [["c1", ".", ".", ".", "c7", "c7", ".", ".", ".", ".", "c1"]],
  "AvailableColors": [7], "predefinedColors": [7, 7, 7, 7, 7], "Goals": []})";

// Overwrites a file of the same name left by an earlier run and does not delete it afterwards, so
// each test uses its own name.
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a caller opens it.
  std::ofstream(path) << text;
  return path;
}

// A final newline adds no empty entry ("a\nb\n" gives two lines), so back() is the last line
// printed; blank lines in between are kept as empty strings.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct RunResult {
  int status = 0;
  std::string out, err;
};

// Builds a new World for each call, so every run starts from its own engine, and captures both
// streams so that tests can check them separately.
RunResult RunWith(const std::string& file, std::vector<float> angles) {
  World world;
  ShotsOptions options;
  options.levelFile = file;
  options.angles = std::move(angles);
  std::ostringstream out, err;
  RunResult run;
  run.status = RunShots(world.engine(), options, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(ShotsRunner, PrintsEveryGridRowAsTokensAndTheSummaryLast) {
  const std::string file = WriteTemp("quorrel_shots_pair.json", kPairLevel).string();
  struct Case {
    std::vector<float> angles;
    std::string summary;
  };
  // No shot: the board as built. One shot up the middle: the pair bursts, the blue bubbles stay
  // and the level plays on.
  for (const Case& c : {Case{{}, "score=0 shots_left=5 state=playing"},
                        Case{{90}, "score=30 shots_left=4 state=playing"}}) {
    SCOPED_TRACE(c.angles.size());
    const RunResult run = RunWith(file, c.angles);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 3u);  // row 0, the extra bottom row, the summary
    EXPECT_EQ(lines.back(), c.summary);
    // The shot empties columns 4 and 5, counted from 0; the row still prints all 11 tokens.
    const std::string expectedTop = c.angles.empty() ? "c1 . . . c7 c7 . . . . c1" : "c1 . . . . . . . . . c1";
    EXPECT_EQ(lines[0], expectedTop);
    // Stops before the last line, because the summary is not made of tile tokens.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      std::istringstream tokens(lines[i]);
      for (std::string token; tokens >> token;)
        EXPECT_TRUE(token == "." || LevelFormat::ParseTileToken(token).ok) << "line " << i << ": " << token;
      // Extraction with >> skips any run of spaces, so the token loop above cannot notice a
      // doubled one.
      EXPECT_EQ(lines[i].find("  "), std::string::npos) << "one space between tokens";
    }
  }
}

TEST(ShotsRunner, AClearedBoardEndsWonAfterTheBonus) {
  // Turns both blue bubbles into empty cells, leaving only the red pair for the first shot to
  // burst.
  const std::string level = std::regex_replace(std::string(kPairLevel), std::regex("\"c1\""), "\".\"");
  const RunResult run = RunWith(WriteTemp("quorrel_shots_clear.json", level).string(), {90, 90});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  std::smatch m;
  // The match holds iterators into lines.back(), so lines has to stay alive and unchanged while m
  // is read.
  ASSERT_TRUE(std::regex_match(lines.back(), m, std::regex(R"(score=(\d+) shots_left=0 state=won)"))) << lines.back();
  // 30 is what the pair alone scores in the test above; one of five shots is used, leaving four.
  EXPECT_GT(std::stoi(m[1]), 30) << "the four shots left count as bonus";
}

TEST(ShotsRunner, ALevelThatCannotBeLoadedExitsWithOneAndNamesTheFile) {
  const std::string missing = (std::filesystem::temp_directory_path() / "quorrel_no_such_level.json").string();
  // A leftover file would spoil the missing-file case; removing a path that does not exist is no
  // error.
  std::filesystem::remove(missing);
  // Well-formed JSON, so this case fails on its content, not on its syntax.
  const std::string broken = WriteTemp("quorrel_shots_broken.json", R"({"Number": 1, "Rows": 0})").string();
  for (const std::string& file : {missing, broken}) {
    const RunResult run = RunWith(file, {90});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace Quorrel::Testing
