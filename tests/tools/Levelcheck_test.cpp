// levelcheck over small content folders written to a temporary directory: a clean folder passes,
// each kind of fault is caught and pinned to its file, and the committed content passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "board/LevelFormat.h"
#include "levelcheck/ContentCheck.h"
#include "board/KindIntroductions.h"
#include "board/LevelRules.h"
#include "platform/resources/Resources.h"
#include "screens/LevelNewBubblePopup.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;
using LevelKinds::Kind;

// Gives a tile that carries the kind. Ice and Cloud are covers, so they sit on a blue bubble,
// which is among the colours SampleLevel makes available; a red one would add a colour fault of
// its own. EveryKindIsRefusedBeforeItsIntroductionOnly checks each mapping it uses by turning the
// tile back into its kind.
TileInfo TileOf(Kind kind) {
  switch (kind) {
    case Kind::Stone: return BlockerTileInfo{BlockerBubbleType::Stone};
    case Kind::Iron: return BlockerTileInfo{BlockerBubbleType::IronBubble};
    case Kind::Clone: return BlockerTileInfo{BlockerBubbleType::VoidBubble};
    case Kind::Sticky: return BlockerTileInfo{BlockerBubbleType::StickyBubble};
    case Kind::Bomb: return BoosterTileInfo{BoosterBubbleType::Bomb};
    case Kind::LineBomb: return BoosterTileInfo{BoosterBubbleType::HorizontalBomb};
    case Kind::ColorBomb: return BoosterTileInfo{BoosterBubbleType::ColorBomb};
    case Kind::Ice: return BubbleTileInfo{ColorBubbleType::Blue, CoverType::Ice};
    case Kind::Cloud: return BubbleTileInfo{ColorBubbleType::Blue, CoverType::Cloud};
  }
  return BubbleTileInfo{};
}

// A 3 × 5 board of blue and green whose pattern spells `pattern` in binary, so every pattern is
// its own board. Its last slot holds the kind introduced on level `pattern`, if any.
LevelInfo SampleLevel(int pattern) {
  // Rows hold 5, 4 and 5 slots, 14 in all, so patterns below 2^14 = 16384 give distinct
  // colourings. The checker reports repeated boards, so two clean levels in one folder need
  // different patterns.
  LevelInfo level;
  level.Number = pattern;
  level.Rows = 3;
  level.Columns = 5;
  level.NumBubbles = 20;
  level.Star1Score = 100;
  level.Star2Score = 200;
  level.Star3Score = 300;
  level.AvailableColors = {ColorBubbleType::Blue, ColorBubbleType::Green};
  level.predefinedColors = {ColorBubbleType::Green};
  level.Goals = {CollectBubblesGoal{ColorBubbleType::Blue, 1}};
  // The bit index runs on across rows instead of restarting. Pattern 2 is binary 10, so only row 0
  // column 1 is green; pattern 3 turns columns 0 and 1 green.
  int bit = 0;
  for (int r = 0; r < level.Rows; ++r) {
    LevelRow row;
    for (int c = 0; c < LevelFormat::BoardRowWidth(level.Rows, level.Columns, r); ++c, ++bit)
      row.Tiles.emplace_back(BubbleTileInfo{((pattern >> bit) & 1) ? ColorBubbleType::Green : ColorBubbleType::Blue});
    level.Tiles.push_back(row);
  }
  // A level that introduces a kind must contain it to be clean, so the last slot is overwritten.
  // Pattern 11 ends in a stone this way, while pattern 1011 matches no introduction here and keeps
  // its blue bubble, which the IntroductionWithoutItsKind case relies on.
  for (const LevelKinds::Introduction& intro : LevelKinds::Introductions)
    if (intro.level == pattern) level.Tiles.back().Tiles.back() = TileOf(intro.kind);
  return level;
}

// Map levels 1 … levelCount and daily level 1, all clean; removed with the folder.
class ContentFolder {
 public:
  // Builds a folder that passes the check as it stands, so that a test can spoil one thing and put
  // any fault down to that change. The config is written with the same count as the map levels,
  // which keeps the two in agreement.
  explicit ContentFolder(int levelCount) {
    static std::atomic<int> next{0};
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for several folders within one process. Anything left under the same name by an earlier
    // run is removed before the folders are made.
    root_ = fs::path(::testing::TempDir()) / ("levelcheck_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "levels");
    fs::create_directories(root_ / "daily");
    WriteConfig(levelCount);
    for (int n = 1; n <= levelCount; ++n) WriteLevel("levels/" + std::to_string(n) + ".json", SampleLevel(n));
    // Daily levels are open from anywhere on the map, so they may carry any kind.
    LevelInfo daily = SampleLevel(1000);
    // Both tiles go in row 1, beneath a full top row, so they add no floating bubbles.
    daily.Tiles[1].Tiles[0] = TileOf(Kind::Iron);
    daily.Tiles[1].Tiles[1] = TileOf(Kind::Cloud);
    WriteLevel("daily/1.json", daily);
  }
  ~ContentFolder() {
    // The overload taking an error code does not throw on a failed removal, which matters in a
    // destructor: an exception escaping here would end the whole test run.
    std::error_code error;
    fs::remove_all(root_, error);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const fs::path& Root() const { return root_; }

  // Replaces the file if it exists. Binary mode writes the bytes as given, and the temporary
  // stream is closed at the end of the statement, so the checker that runs next reads the complete
  // text.
  void WriteText(const std::string& name, const std::string& text) const {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  void WriteLevel(const std::string& name, const LevelInfo& level) const { WriteText(name, LevelFormat::ToText(level)); }
  // Also serves to overwrite the config made by the constructor. `edit` changes the finished JSON
  // just before it is written, so a case can drop or alter one field and leave the others valid.
  void WriteConfig(int levelCount, const std::function<void(nlohmann::json&)>& edit = {}) const {
    nlohmann::json config = {
        {"TotalLevelCount", levelCount}, {"ConfLevelLoopStart", 1},       {"ConfLevelLoopEnd", levelCount},
        {"DefaultBubbleScore", 10},      {"FallBubbleScore", 20},         {"ShootBubbleScore", 50},
        {"LevelBoxMax", 10},             {"StarBoxMax", 30},              {"InitialCoins", 300},
        {"EnergyAimBoosterAmount", 3},   {"EnergyAimBoosterPrice", 150},  {"RocketBombBoosterAmount", 3},
        {"RocketBombBoosterPrice", 200}, {"HorizontalBombBoosterAmount", 3}, {"HorizontalBombBoosterPrice", 200},
        {"RainbowBubbleBoosterAmount", 3}, {"RainbowBubbleBoosterPrice", 250}, {"NumExtraBubbles", 5},
        {"ADExtraBubbles", 3},           {"ExtraBubblesCost", 100},       {"GameLoseGetGold", 10}};
    if (edit) edit(config);
    WriteText("config/game_configuration.json", config.dump(2));
  }

 private:
  fs::path root_;
};

// Joins the faults one per line for the failure messages, so a failed count shows what was
// reported.
std::string Lines(const Levelcheck::Report& report) {
  std::string out;
  for (const Levelcheck::Fault& fault : report.faults) out += Levelcheck::FaultLine(fault) + "\n";
  return out;
}

constexpr int FixtureLevels = 11;  // reaches the first introduction

TEST(Levelcheck, ACleanFolderPassesAndCountsEveryFile) {
  ContentFolder folder(FixtureLevels);
  const Levelcheck::Report report = Levelcheck::CheckContent(folder.Root());
  EXPECT_TRUE(report.faults.empty()) << Lines(report);
  // One config file, 11 map levels and one daily level make 13, the number in the summary line
  // below.
  EXPECT_EQ(report.filesChecked, 1 + FixtureLevels + 1);
  EXPECT_EQ(Levelcheck::SummaryLine(report), "levelcheck: 13 files, no faults");
}

TEST(Levelcheck, FilesPastTheConfiguredCountAreNotRequired) {
  ContentFolder folder(FixtureLevels);
  // The count drops to 4 while levels 5 to 10 stay in place and 11 is deleted. Passing shows two
  // things: a level above the count may be missing, and one that is present is not treated as a
  // stray file.
  folder.WriteConfig(4);
  fs::remove(folder.Root() / "levels/11.json");
  const Levelcheck::Report report = Levelcheck::CheckContent(folder.Root());
  EXPECT_TRUE(report.faults.empty()) << Lines(report);
}

// One way of spoiling a clean folder and the exact faults expected from it. `mentions` is matched
// by position, so entries must follow the order in which the checker reports them, and a side
// effect that adds a second fault fails the case.
struct FaultCase {
  const char* name;
  std::function<void(const ContentFolder&)> spoil;
  std::string file;                  // every fault is on this file,
  std::vector<std::string> mentions;  // one line per entry, each line holding its entry
};

// Each name becomes part of a test name, so it must be unique and made of letters and digits.
// Every spoiler starts from its own fresh folder of 11 levels.
const FaultCase FaultCases[] = {
    {"NotJson", [](const ContentFolder& f) { f.WriteText("levels/2.json", "{\"Number\": 2,\n  \"Rows\": "); },
     "levels/2.json", {"invalid JSON"}},
    {"EmptyFile", [](const ContentFolder& f) { f.WriteText("levels/2.json", ""); }, "levels/2.json", {"invalid JSON"}},
    {"BinaryGarbage", [](const ContentFolder& f) { f.WriteText("levels/2.json", std::string("\xff\xfe{}\n\n", 6)); },
     "levels/2.json", {"invalid JSON"}},
    {"LoaderRefusesToken",
     [](const ContentFolder& f) {
       std::string text = LevelFormat::ToText(SampleLevel(2));
       // The 4 characters replaced include the quotes. The text remains valid JSON, so the refusal
       // has to come from the level loader and not from the parser.
       text.replace(text.find("\"c1\""), 4, "\"q1\"");
       f.WriteText("levels/2.json", text);
     },
     "levels/2.json", {"unknown token \"q1\""}},
    {"MissingMapLevel", [](const ContentFolder& f) { fs::remove(f.Root() / "levels/5.json"); }, "levels/5.json", {"no such file"}},
    {"FolderInPlaceOfLevel",
     [](const ContentFolder& f) {
       // The file must go first, because a folder cannot be created while a regular file has that
       // name.
       fs::remove(f.Root() / "levels/5.json");
       fs::create_directory(f.Root() / "levels/5.json");
     },
     "levels/5.json", {"is a folder"}},
    {"StrayFileInTheLevelFolder", [](const ContentFolder& f) { f.WriteText("levels/report.json", "{\"runs\": []}"); },
     "levels/report.json", {"never loaded"}},
    {"LevelNumberWithALeadingZero", [](const ContentFolder& f) { f.WriteLevel("levels/012.json", SampleLevel(5000)); },
     "levels/012.json", {"never loaded"}},
    {"RowWiderThanBoard",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       // Row 1 is the short row with 4 slots, so one more tile gives it 5. Adding to row 0 or 2
       // would give 6.
       level.Tiles[1].Tiles.emplace_back(BubbleTileInfo{ColorBubbleType::Blue});
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"Tiles row 1 has 5 slots, the board row holds 4"}},
    {"EmptyBoard",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       for (auto& row : level.Tiles)
         for (auto& slot : row.Tiles) slot.reset();
       // The sample goal of one blue bubble could not be met on an empty board and would add a
       // second fault.
       level.Goals.clear();
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"the board places no bubble"}},
    {"ColourNotAvailable",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       // Two red slots are expected to produce one fault, which gives their number and the
       // position of the first, not one fault per slot.
       level.Tiles[2].Tiles[3] = BubbleTileInfo{ColorBubbleType::Red, CoverType::None};
       level.Tiles[2].Tiles[4] = BubbleTileInfo{ColorBubbleType::Red, CoverType::None};
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"colour Red (7) on 2 slots (first at row 2 column 3) is not in AvailableColors [1, 3]"}},
    {"PredefinedColourNotAvailable",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       // Green is available and only Yellow is not, so the fault names entry 1, counted from 0.
       level.predefinedColors = {ColorBubbleType::Green, ColorBubbleType::Yellow};
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"predefinedColors entry 1: colour Yellow (9)"}},
    {"GoalAboveTheBoard",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(1);  // one green bubble, the rest blue
       // Pattern 1 has 1 green and 13 blue among its 14 slots. The goal of 13 blue is exactly met
       // and must pass, while 2 green is one too many, so only entry 1 is reported.
       level.Goals = {CollectBubblesGoal{ColorBubbleType::Blue, 13}, CollectBubblesGoal{ColorBubbleType::Green, 2}};
       f.WriteLevel("levels/1.json", level);
     },
     "levels/1.json", {"Goals entry 1 (Collect 2 green bubbles) cannot be met: the board holds 1 Green (3) bubbles"}},
    {"RandomGoalWithoutItsSlot",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       // This tile satisfies the Random2 goal, which leaves the Random3 goal in entry 1 as the
       // only one that fails.
       level.Tiles[0].Tiles[0] = RandomBubbleTileInfo{RandomBubbleType::Random2, CoverType::None};
       level.Goals = {CollectRandomBubblesGoal{RandomBubbleType::Random2, ColorBubbleType::Black, 1},
                      CollectRandomBubblesGoal{RandomBubbleType::Random3, ColorBubbleType::Black, 1}};
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"Goals entry 1 (Collect 1 random3 bubbles) cannot be met: the board holds 0 Random3"}},
    {"GoalsNothingCounts",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       // The collectable is in the level data, yet the collectables goal is still expected to
       // fail, since such a tile does not count towards it. With the leaves goal this gives two
       // faults, in goal order.
       level.Tiles[2].Tiles[0] = CollectableTileInfo{};
       level.Goals = {CollectCollectablesGoal{CollectableBubbleType::Fish, 1}, CollectLeavesGoal{2}};
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"Goals entry 0 (Collect 1 collectables) cannot be met", "Goals entry 1 (Collect 2 leaves) cannot be met"}},
    {"BubblesFloatFromTheStart",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       // Emptying row 1 cuts row 2 off from the top row. Its 5 bubbles touch each other, so they
       // form one island and give one fault, placed at the island's first slot.
       for (auto& slot : level.Tiles[1].Tiles) slot.reset();
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"5 bubbles from row 2 column 0 float from the start"}},
    {"IntroductionWithoutItsKind", [](const ContentFolder& f) { f.WriteLevel("levels/11.json", SampleLevel(1011)); },
     "levels/11.json", {"introduces stone but the board has none"}},
    {"StarsNotRising",
     [](const ContentFolder& f) {
       LevelInfo level = SampleLevel(2);
       // Makes the thresholds 100, 200, 200: equal neighbours are refused, not just falling ones.
       level.Star3Score = level.Star2Score;
       f.WriteLevel("levels/2.json", level);
     },
     "levels/2.json", {"star thresholds must rise strictly: Star1Score 100, Star2Score 200, Star3Score 200"}},
    {"SameBoardTwice",
     [](const ContentFolder& f) {
       // Takes the tiles of level 3 but is saved as level 7. The fault belongs to the later file
       // and names the earlier one as the original.
       LevelInfo copy = SampleLevel(3);
       copy.Number = 7;
       copy.NumBubbles = 40;  // budgets and thresholds do not make a new board
       copy.Star3Score = 900;
       f.WriteLevel("levels/7.json", copy);
     },
     "levels/7.json", {"same board as levels/3.json"}},
    {"DailyRepeatsAMapBoard", [](const ContentFolder& f) { f.WriteLevel("daily/2.json", SampleLevel(4)); }, "daily/2.json",
     {"same board as levels/4.json"}},
    {"DailyNotNamedByDay", [](const ContentFolder& f) { f.WriteLevel("daily/07.json", SampleLevel(2000)); }, "daily/07.json",
     {"never loaded"}},
    {"DailyPastTheMonth", [](const ContentFolder& f) { f.WriteLevel("daily/32.json", SampleLevel(2000)); }, "daily/32.json",
     {"never loaded"}},
    {"DailyBroken", [](const ContentFolder& f) { f.WriteText("daily/1.json", "[1, 2"); }, "daily/1.json", {"invalid JSON"}},
    {"ConfigMissingField",
     [](const ContentFolder& f) { f.WriteConfig(FixtureLevels, [](nlohmann::json& c) { c.erase("TotalLevelCount"); }); },
     "config/game_configuration.json", {"field TotalLevelCount: missing"}},
    {"ConfigLoopPastTheLevels",
     [](const ContentFolder& f) {
       // Sets the loop end to 12 with 11 levels configured, the smallest value that is out of
       // range.
       f.WriteConfig(FixtureLevels, [](nlohmann::json& c) { c["ConfLevelLoopEnd"] = FixtureLevels + 1; });
     },
     "config/game_configuration.json", {"field ConfLevelLoopEnd: must not be above TotalLevelCount"}},
    {"ConfigNotJson", [](const ContentFolder& f) { f.WriteText("config/game_configuration.json", "{"); },
     "config/game_configuration.json", {"invalid JSON"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class LevelcheckFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelcheckFault, IsCaughtOnItsOwnFile) {
  const FaultCase& c = GetParam();
  ContentFolder folder(FixtureLevels);
  c.spoil(folder);
  const Levelcheck::Report report = Levelcheck::CheckContent(folder.Root());
  // Stops the test when the counts differ, because the loop below indexes `mentions` with the
  // position of each fault and could otherwise read past its end.
  ASSERT_EQ(report.faults.size(), c.mentions.size()) << Lines(report);
  for (size_t i = 0; i < report.faults.size(); ++i) {
    const Levelcheck::Fault& fault = report.faults[i];
    EXPECT_EQ(fault.file, c.file) << Levelcheck::FaultLine(fault);
    EXPECT_NE(fault.what.find(c.mentions[i]), std::string::npos) << fault.what;
    // A fault has to stay on one line even if the file it describes is full of line breaks, as in
    // the NotJson and BinaryGarbage cases.
    EXPECT_EQ(fault.what.find('\n'), std::string::npos) << fault.what;
  }
  // The summary counts files and not faults, so this also holds for GoalsNothingCounts with its
  // two faults on one file.
  EXPECT_NE(Levelcheck::SummaryLine(report).find("in 1 file"), std::string::npos) << Levelcheck::SummaryLine(report);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelcheckFault, ::testing::ValuesIn(FaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// The floating check keeps what the game keeps: a sticky island with something else on it stays
// up, and a collectable (which the board never places) holds nothing up.
TEST(Levelcheck, WhatHoldsUpAnIslandIsWhatTheGameKeeps) {
  // Counts islands rather than bubbles, by picking out the floating faults from whatever else
  // CheckLevel reports. The boards below may therefore have other faults without upsetting the
  // numbers.
  auto floating = [](const LevelInfo& level) {
    int count = 0;
    for (const std::string& fault : Levelcheck::CheckLevel(level, std::nullopt))
      count += fault.find("from the start") != std::string::npos;
    return count;
  };
  LevelInfo level = SampleLevel(2);
  EXPECT_EQ(floating(level), 0);
  for (auto& slot : level.Tiles[1].Tiles) slot.reset();
  // The collectable is the only tile left between the top row and row 2. If it linked them,
  // nothing would float; the count of 1 is the whole of row 2 as a single island.
  level.Tiles[1].Tiles[0] = CollectableTileInfo{};
  EXPECT_EQ(floating(level), 1) << "a collectable links nothing";
  // The sticky bubble replaces the middle of row 2 and has blue neighbours on both sides. Row 1
  // still links nothing, so it is the sticky bubble that keeps the island up.
  level.Tiles[2].Tiles[2] = BlockerTileInfo{BlockerBubbleType::StickyBubble};
  EXPECT_EQ(floating(level), 0) << "sticky with bubbles beside it stays up";
  // Sticky at column 0 and blue at column 4, with three empty slots between them, make two islands
  // of one bubble each. Being sticky is not enough without a neighbour, so both are counted.
  level.Tiles[2] = LevelRow{{BlockerTileInfo{BlockerBubbleType::StickyBubble}, std::nullopt, std::nullopt,
                             std::nullopt, BubbleTileInfo{ColorBubbleType::Blue}}};
  EXPECT_EQ(floating(level), 2) << "a lone sticky bubble and a lone blue one both fall";
}

// Places each kind on the level just before its introduction and on the introducing level itself.
// The single expected fault, on the earlier file, shows that the boundary is exact: for a kind
// introduced on level 11, level 10 is refused and level 11 is accepted.
TEST(Levelcheck, EveryKindIsRefusedBeforeItsIntroductionOnly) {
  for (const LevelKinds::Introduction& intro : LevelKinds::Introductions) {
    SCOPED_TRACE(std::string(intro.name));
    // Guards TileOf: a wrong mapping would otherwise test some other kind under this name.
    ASSERT_EQ(LevelKinds::KindOf(TileOf(intro.kind)), intro.kind);
    ContentFolder folder(FixtureLevels);
    // Raises the configured count to the introducing level, and the loop below supplies the files
    // the constructor did not write. For level 11 there are none to add.
    folder.WriteConfig(intro.level);
    for (int n = FixtureLevels + 1; n <= intro.level; ++n)
      folder.WriteLevel("levels/" + std::to_string(n) + ".json", SampleLevel(n));
    for (const int n : {intro.level - 1, intro.level}) {
      LevelInfo level = SampleLevel(n);
      // Row 1 column 2 is a slot SampleLevel does not use for introductions, so a kind already
      // placed in the last slot stays there and the level remains clean in that respect.
      level.Tiles[1].Tiles[2] = TileOf(intro.kind);
      folder.WriteLevel("levels/" + std::to_string(n) + ".json", level);
    }
    const Levelcheck::Report report = Levelcheck::CheckContent(folder.Root());
    ASSERT_EQ(report.faults.size(), 1u) << Lines(report);
    EXPECT_EQ(Levelcheck::FaultLine(report.faults[0]),
              "levels/" + std::to_string(intro.level - 1) + ".json: " + std::string(intro.name) +
                  " at row 1 column 2 comes before its introduction on level " + std::to_string(intro.level));
  }
}

// Ties the popup's own list to the shared introduction table in both directions: an announced
// level without a popup entry fails, and so does a popup entry for a level the table does not
// announce. The two are matched by level number.
TEST(Levelcheck, PopupIntroductionsAreTheTablesAnnouncedKinds) {
  std::set<int> announced;
  for (const LevelKinds::Introduction& intro : LevelKinds::Introductions)
    if (intro.popup) announced.insert(intro.level);
  std::set<int> shown;
  for (const LevelNewBubblePopup::Introduction& intro : LevelNewBubblePopup::kIntroductions) shown.insert(intro.level);
  EXPECT_EQ(announced, shown);
}

TEST(Levelcheck, CommittedContentPasses) {
  // Runs on the real content folder instead of a generated one, so an edit to a level or to the
  // config can fail this test with no change in code. The failure message lists each fault with
  // its file.
  const Levelcheck::Report report = Levelcheck::CheckContent(Platform::Resources::ContentRoot());
  EXPECT_TRUE(report.faults.empty()) << Lines(report);
}

}  // namespace
}  // namespace Quorrel
