// The generated levels as the game loads them: every file parses with the strict loader, and the
// properties the level design promises hold across all 580 levels and 31 daily levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/FileUtils.h"
#include "board/LevelFormat.h"
#include "platform/resources/Resources.h"
#include "support/LogCapture.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;

// Sets which files are loaded and how many must exist. The last colour tier below ends at a
// literal 580, so change both together.
constexpr int LevelCount = 580;
constexpr int DailyCount = 31;

// The level where each special token may first appear.
const std::map<std::string, int> FirstLevelOf = {
    {"s0", 11}, {"b1", 16}, {"b0", 21}, {"s3", 26}, {"s2", 36}, {"i", 46}, {"b2", 56}, {"s1", 66}, {"k", 76}, {"f0", 100000}};
// Levels that introduce a kind in the new-bubble popup, and the token they must show.
const std::map<int, std::string> Introductions = {{11, "s0"}, {16, "b1"}, {26, "s3"}, {36, "s2"}, {46, "i"}, {56, "b2"}, {66, "s1"}};

// One file seen two ways: level is what the game's loader made of it, text is its bytes on disk.
struct Loaded {
  std::string name;  // "levels/12"
  int number = 0;
  bool daily = false;
  std::shared_ptr<LevelInfo> level;
  std::string text;
};

std::string ReadFile(const fs::path& file) {
  // Binary mode keeps line endings as stored, which the exact comparison with the writer's text
  // needs. A file that can't be opened gives an empty string.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every special mark a token carries: "s0", "b1", "i" (ice) and "k" (cloud).
std::vector<std::string> Marks(const std::string& token) {
  std::vector<std::string> marks;
  // The size test lets empty or one-character tokens through without a mark. Anything after the
  // second character is dropped.
  if (token.size() >= 2 && (token[0] == 's' || token[0] == 'b' || token[0] == 'f')) marks.push_back(token.substr(0, 2));
  // The mark is the third character: "c2k" gives "k", while plain "c2" gives nothing.
  if (token.size() >= 3 && (token[0] == 'c' || token[0] == 'r')) marks.push_back(token.substr(2, 1));
  return marks;
}

// Counts the bubbles of each colour on the board, passing over empty slots and other kinds of
// tile. A colour with no bubbles has no key, so callers check count before at.
std::map<ColorBubbleType, int> ColourCounts(const LevelInfo& level) {
  std::map<ColorBubbleType, int> counts;
  for (int r = 0; r < level.Rows; ++r)
    for (int c = 0; c < LevelFormat::BoardRowWidth(level.Rows, level.Columns, r); ++c)
      if (const auto& tile = level.Tiles[static_cast<size_t>(r)].Tiles[static_cast<size_t>(c)];
          tile && std::holds_alternative<BubbleTileInfo>(*tile))
        ++counts[std::get<BubbleTileInfo>(*tile).Type];
  return counts;
}

// Loads every level once for the whole suite, since each test walks the same list. The tests only
// read the shared data, so their order doesn't matter.
class GeneratedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    all_ = new std::vector<Loaded>();
    // Must exist before the first load, to catch what the loader logs.
    Testing::ErrorLog log;
    // Numbered levels go in first and in order, so level n sits at index n - 1; the colour tier
    // test relies on this.
    for (int n = 1; n <= LevelCount; ++n) all_->push_back(Load(n, false));
    for (int day = 1; day <= DailyCount; ++day) all_->push_back(Load(day, true));
    // Copied out because log ends with this function.
    errors_ = new std::vector<std::string>(log.lines);
  }
  static void TearDownTestSuite() {
    delete all_;
    delete errors_;
    all_ = nullptr;
    errors_ = nullptr;
  }

  static Loaded Load(int number, bool daily) {
    Loaded out;
    out.number = number;
    out.daily = daily;
    out.name = (daily ? "daily/" : "levels/") + std::to_string(number);
    out.level = daily ? FileUtils::LoadDailyChallengeLevel(number) : FileUtils::LoadLevel(number);
    const std::string resource = daily ? FileUtils::DailyLevelResourcePath(number) : FileUtils::LevelResourcePath(number);
    // Resolved from the resource path the game uses, so text and level describe the same file.
    out.text = ReadFile(Platform::Resources::Resolve(*FileUtils::ContentFileOf(resource)));
    return out;
  }

  static std::vector<Loaded>* all_;
  static std::vector<std::string>* errors_;
};

std::vector<Loaded>* GeneratedLevels::all_ = nullptr;
std::vector<std::string>* GeneratedLevels::errors_ = nullptr;

TEST_F(GeneratedLevels, EveryFileLoadsWithTheStrictLoaderInItsCanonicalText) {
  // Covers errors logged during any of the loads; only the first is printed.
  EXPECT_TRUE(errors_->empty()) << (errors_->empty() ? "" : errors_->front());
  for (const Loaded& l : *all_) {
    ASSERT_NE(l.level, nullptr) << l.name;
    EXPECT_EQ(l.level->Number, l.number) << l.name;
    EXPECT_EQ(l.level->Columns, 11) << l.name;
    // Compares byte for byte, so a hand edit that only changes spacing fails too.
    EXPECT_EQ(LevelFormat::ToText(*l.level), l.text) << l.name << " is not in the writer's layout";
  }
  // Exactly the numbered files: nothing past the last level or day.
  for (const auto& [folder, count] : {std::pair<std::string, int>{"levels", LevelCount}, {"daily", DailyCount}}) {
    int numbered = 0;
    for (const auto& entry : fs::directory_iterator(Platform::Resources::ContentRoot() / folder)) {
      const std::string stem = entry.path().stem().string();
      // Files with other names may share the folder. The empty check is needed because all_of is
      // true for an empty stem. With all expected files loaded above, a stray 581.json would make
      // the count 581.
      if (entry.path().extension() == ".json" && !stem.empty() && std::all_of(stem.begin(), stem.end(), ::isdigit)) ++numbered;
    }
    EXPECT_EQ(numbered, count) << folder;
  }
}

TEST_F(GeneratedLevels, ColoursGoalsAndStarsFitTheBoard) {
  for (const Loaded& l : *all_) {
    const LevelInfo& level = *l.level;
    const auto counts = ColourCounts(level);
    // Checked both ways: each colour on the board must be available, and each available colour
    // must have at least three bubbles on the board.
    const std::set<ColorBubbleType> available(level.AvailableColors.begin(), level.AvailableColors.end());
    for (const auto& [colour, n] : counts) EXPECT_TRUE(available.count(colour)) << l.name << " uses colour " << static_cast<int>(colour);
    // A colour missing from the board counts as 0 here, where at alone would throw.
    for (ColorBubbleType c : level.AvailableColors) EXPECT_GE(counts.count(c) ? counts.at(c) : 0, 3) << l.name << " colour " << static_cast<int>(c);
    for (ColorBubbleType c : level.predefinedColors) EXPECT_TRUE(available.count(c)) << l.name;
    ASSERT_FALSE(level.Goals.empty()) << l.name;
    for (const LevelGoal& goal : level.Goals) {
      // Stops the test before std::get, which would throw on another kind of goal.
      ASSERT_TRUE(std::holds_alternative<CollectBubblesGoal>(goal)) << l.name << ": only burst counts are ever raised";
      const auto& g = std::get<CollectBubblesGoal>(goal);
      ASSERT_TRUE(counts.count(g.Type)) << l.name;
      // With 12 bubbles of a colour on the board, a goal of 12 passes and 13 fails.
      EXPECT_LE(g.Amount, counts.at(g.Type)) << l.name << ": " << ToString(goal);
      EXPECT_GT(g.Amount, 0) << l.name;
    }
    EXPECT_LT(level.Star1Score, level.Star2Score) << l.name;
    EXPECT_LT(level.Star2Score, level.Star3Score) << l.name;
    // Any win bursts or drops every coloured bubble, each worth at least 10 points.
    int colourBubbles = 0;
    for (const auto& [colour, n] : counts) colourBubbles += n;
    // With 40 coloured bubbles the first star may ask for at most 400 points, so any win earns it.
    EXPECT_LE(level.Star1Score, colourBubbles * 10) << l.name;
    // Budgets are measured by the bot, with a floor: no level is over in a handful of shots.
    EXPECT_GE(level.NumBubbles, !l.daily && l.number <= 10 ? 10 : 8) << l.name;
  }
}

TEST_F(GeneratedLevels, ColoursGrowWithThePlayer) {
  struct Tier {
    int first, last, fewest, most;
  };
  // The tiers cover levels 1 to 580 without a gap. They bound the number of colours but don't make
  // it rise each time: level 45 may have at most 4 and level 46 up to 5, yet 3 is still allowed up
  // to level 150. Daily levels are not checked.
  const Tier tiers[] = {{1, 10, 3, 3}, {11, 45, 3, 4}, {46, 150, 3, 5}, {151, 580, 4, 6}};
  for (const Tier& t : tiers)
    for (int n = t.first; n <= t.last; ++n) {
      const auto& level = *(*all_)[static_cast<size_t>(n - 1)].level;
      EXPECT_GE(static_cast<int>(level.AvailableColors.size()), t.fewest) << "level " << n;
      EXPECT_LE(static_cast<int>(level.AvailableColors.size()), t.most) << "level " << n;
    }
}

TEST_F(GeneratedLevels, KindsAppearFirstOnTheirIntroductionLevel) {
  for (const Loaded& l : *all_) {
    // A set, so that a kind used many times on a board counts once.
    std::set<std::string> present;
    for (const LevelRow& row : l.level->Tiles)
      for (const auto& tile : row.Tiles)
        for (const std::string& mark : Marks(LevelFormat::TileToken(tile))) present.insert(mark);
    for (const std::string& mark : present) {
      // A mark missing from the table fails here, on daily levels too, before at could throw.
      ASSERT_TRUE(FirstLevelOf.count(mark)) << l.name << " " << mark;
      if (!l.daily) {
        // f0 is listed at 100000, past the last level, so no numbered level may carry it.
        EXPECT_GE(l.number, FirstLevelOf.at(mark)) << l.name << " has " << mark << " before its introduction";
      }
    }
    if (auto intro = Introductions.find(l.number); !l.daily && intro != Introductions.end()) {
      EXPECT_TRUE(present.count(intro->second)) << l.name << " introduces " << intro->second;
      // Together with the line above, this leaves the introduced kind alone on the board: level 16
      // must show b1 and may not also use s0, though s0 is allowed from level 11.
      EXPECT_EQ(present.size(), 1u) << l.name << ": the introduced kind is the one new idea";
    }
    // Iron in the top row could never fall.
    for (const auto& tile : l.level->Tiles[0].Tiles)
      EXPECT_NE(LevelFormat::TileToken(tile), "s1") << l.name;
  }
}

TEST_F(GeneratedLevels, AidsUnlockOnTheirLevelsAndNoTwoBoardsMatch) {
  // Numbered and daily levels share this set, so a daily board may not repeat a numbered one
  // either.
  std::set<std::string> boards;
  for (const Loaded& l : *all_) {
    const LevelInfo& level = *l.level;
    if (!l.daily) {
      // Equality checks both sides: level 3 must not offer the aid and level 4 must.
      EXPECT_EQ(level.IsCircleBombAvailable, l.number >= 4) << l.name;
      EXPECT_EQ(level.IsSuperAimAvailable, l.number >= 8) << l.name;
      // Here the comparison is strict, so level 12 is the first with this aid, and level 14 the
      // first with the next.
      EXPECT_EQ(level.IsHorizontalBombAvailable, l.number > 11) << l.name;
      EXPECT_EQ(level.IsRainbowBombAvailable, l.number > 13) << l.name;
    }
    // Only the tiles are compared, so two levels with the same board but different goals or
    // budgets still count as a repeat. insert reports false when the text is already in the set.
    EXPECT_TRUE(boards.insert(LevelFormat::ToJson(level)["Tiles"].dump()).second) << l.name << " repeats an earlier board";
  }
}

}  // namespace
}  // namespace Quorrel
