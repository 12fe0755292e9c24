// The level-playing bot: how it values a landing, and whole runs through the real scene.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/ColorBubble.h"
#include "board/FileUtils.h"
#include "board/GameState.h"
#include "devtools/AutoPlayer.h"
#include "devtools/AutoplayReport.h"
#include "platform/core/GameObject.h"
#include "platform/device/Random.h"
#include "support/BoardFromTokens.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

// Two red groups hanging from a full top row; the launcher hands out red only.
constexpr const char* kRedLevel = R"({"Number": 30, "Rows": 3, "Columns": 11, "NumBubbles": 12,
  "Star1Score": 100, "Star2Score": 400, "Star3Score": 900,
  "Tiles": [["c7","c7","c7","c7","c7","c7","c7","c7","c7","c7","c7"],
            ["c7","c7",".",".",".",".",".",".","c7","c7"],
            ["c7","c7",".",".",".",".",".",".",".","c7","c7"]],
  "AvailableColors": [7], "predefinedColors": [], "Goals": []})";

float ValueOf(const TokenBoard& board, ColorBubbleType color, int row, int column,
              const std::vector<LevelGoal>& goals = {}) {
  auto& record = Platform::GameObject::Create("record").AddComponent<ColorBubble>();
  LevelInfo info;
  info.Goals = goals;
  GameState state;
  return AutoPlayer::LandingValue(board.level, state, info, record, color, row, column);
}

TEST(AutoPlayerValue, BurstsDropsJoinsAndGoalsRankAsAPlayerWouldSee) {
  World world;
  // Row 0 anchors. A red shot at (2, 2) bursts the red pair above it and its red neighbour, and
  // the blue bubble hanging from the pair falls; at (3, 4) it only joins the lone red.
  TokenBoard board = BoardFromTokens({
      "c1 c1 c1 c1",
      "c1 c7 c7 c1 c1",
      ". c1 . c7",
      ". . . . .",
  });
  const float burstWithDrop = ValueOf(board, ColorBubbleType::Red, 2, 2);
  const float join = ValueOf(board, ColorBubbleType::Red, 3, 4);
  const float nothing = ValueOf(board, ColorBubbleType::Green, 3, 4);
  EXPECT_GT(burstWithDrop, join);
  EXPECT_GT(join, nothing);
  EXPECT_FLOAT_EQ(nothing, 0.0f);

  // The same burst is worth more while a goal still wants its colour.
  const float forGoal = ValueOf(board, ColorBubbleType::Red, 2, 2, {CollectBubblesGoal{ColorBubbleType::Red, 5}});
  EXPECT_GT(forGoal, burstWithDrop);
}

TEST(AutoPlayerValue, DetachedCountsWhatLosesTheTopButNotAStickyGroup) {
  World world;
  TokenBoard board = BoardFromTokens({
      "c1 c1 c1 c1",
      "c7 . . . c7",
      "c2 . . c2",
      "c3 . . s3 c3",
  });
  // Cutting the left stem drops the two below it; the right side holds on a sticky bubble.
  EXPECT_EQ(AutoPlayer::CountDetached(board.level, {board.At(1, 0)}), 2);
  EXPECT_EQ(AutoPlayer::CountDetached(board.level, {board.At(1, 4)}), 0);
  EXPECT_EQ(AutoPlayer::CountDetached(board.level, {}), 0);
}

TEST(AutoPlayerRun, ClearsAnEasyBoardThroughTheSceneAndReportsWhatItDid) {
  World world;
  const auto level = FileUtils::ParseLevel(kRedLevel, "fixture level");
  ASSERT_TRUE(level);
  BotRunOptions options;
  options.skill = *BotSkill::Parse("good");
  Platform::Random::Seed(7);
  const BotRun run = AutoPlayer::PlayRun(world.engine(), *level, options);
  EXPECT_TRUE(run.error.empty()) << run.error;
  EXPECT_TRUE(run.won);
  EXPECT_TRUE(run.cleared);
  EXPECT_GE(run.shots, 1);
  EXPECT_LE(run.shots, level->NumBubbles);
  EXPECT_GE(run.score, level->Star1Score);
  EXPECT_GE(run.stars, 1);
  EXPECT_GT(run.frames, 0);

  // With no shot limit the run stops at the clear, before the bonus for unused shots.
  options.noShotLimit = true;
  Platform::Random::Seed(7);
  const BotRun measured = AutoPlayer::PlayRun(world.engine(), *level, options);
  EXPECT_TRUE(measured.cleared);
  EXPECT_FALSE(measured.won);
  EXPECT_EQ(measured.shots, run.shots) << "the same seed plays the same game";
  EXPECT_LT(measured.score, run.score);
}

TEST(AutoPlayerRun, ABudgetTooSmallEndsOutOfShotsAsALoss) {
  World world;
  // Blue over red: no single shot clears both.
  const auto level = FileUtils::ParseLevel(R"({"Number": 30, "Rows": 2, "Columns": 11, "NumBubbles": 1,
    "Star1Score": 100, "Star2Score": 400, "Star3Score": 900,
    "Tiles": [["c1","c1","c1","c1","c1","c1","c1","c1","c1","c1"],
              ["c7","c7","c7","c7","c7","c7","c7","c7","c7","c7","c7"]],
    "AvailableColors": [1, 7], "predefinedColors": [7], "Goals": []})", "fixture level");
  ASSERT_TRUE(level);
  Platform::Random::Seed(3);
  const BotRun run = AutoPlayer::PlayRun(world.engine(), *level, BotRunOptions{});
  EXPECT_TRUE(run.error.empty()) << run.error;
  EXPECT_FALSE(run.won);
  EXPECT_FALSE(run.cleared);
  EXPECT_EQ(run.shots, 1);
  EXPECT_EQ(run.stars, 0);
}

TEST(AutoplayReportFile, TwoWorkersWriteOneReportInLevelOrder) {
  // One folder per process: test runs of other checkouts may share the machine's temp folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorrel_bot_report_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "red.json") << kRedLevel;
  AutoplayOptions options;
  options.levels = {LevelRef{false, 0, (dir / "red.json").string()}, LevelRef{false, 0, (dir / "missing.json").string()},
                    LevelRef{false, 0, (dir / "red.json").string()}};
  options.runs = 2;
  options.jobs = 2;
  options.reportFile = (dir / "report.json").string();
  std::ostringstream out, err;
  // A level that cannot be loaded fails the command but not the report of the others.
  EXPECT_EQ(RunAutoplay(options, out, err), 1);
  EXPECT_NE(err.str().find("missing.json"), std::string::npos) << err.str();

  std::ifstream in(options.reportFile);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["shot_limit"], true);
  EXPECT_EQ(report["jobs"], 2);
  ASSERT_EQ(report["levels"].size(), 2u);
  for (const auto& level : report["levels"]) {
    EXPECT_EQ(level["runs"], 2);
    EXPECT_EQ(level["played"].size(), 2u);
    EXPECT_DOUBLE_EQ(level["win_rate"].get<double>(), level["wins"].get<double>() / 2.0);
    EXPECT_EQ(level["stars"].size(), 4u);
    for (const char* key : {"p10", "p25", "p50", "p75", "p90"}) EXPECT_TRUE(level["score"].contains(key)) << key;
    EXPECT_GT(level["frames"].get<long long>(), 0);
  }
  // The same seeds on the same level in either worker: the same games.
  EXPECT_EQ(report["levels"][0]["played"], report["levels"][1]["played"]);
  EXPECT_GT(report["frames"].get<long long>(), 0);
  std::filesystem::remove_all(dir);
}

TEST(AutoplayOptions, LevelRangesSkillsAndPercentiles) {
  std::vector<LevelRef> levels;
  ASSERT_TRUE(ParseLevelRanges("3-5,daily/2-3,9", levels));
  std::vector<std::string> keys;
  for (const LevelRef& l : levels) keys.push_back(l.Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"levels/3", "levels/4", "levels/5", "daily/2", "daily/3", "levels/9"}));
  for (const char* bad : {"", "0-3", "5-3", "a-b", "3-", "daily/", "1-2,,3", "-2"})
    EXPECT_FALSE(ParseLevelRanges(bad, levels)) << bad;

  EXPECT_TRUE(BotSkill::Parse("good"));
  EXPECT_GT(BotSkill::Parse("average")->aimNoiseDegrees, BotSkill::Parse("good")->aimNoiseDegrees);
  EXPECT_FLOAT_EQ(BotSkill::Parse("2.5")->aimNoiseDegrees, 2.5f);
  for (const char* bad : {"", "expert", "-1", "2x", "90"}) EXPECT_FALSE(BotSkill::Parse(bad)) << bad;

  EXPECT_EQ(Autoplay::Percentile({}, 0.5), 0);
  EXPECT_EQ(Autoplay::Percentile({9, 1, 5, 3, 7}, 0.5), 5);
  EXPECT_EQ(Autoplay::Percentile({9, 1, 5, 3, 7}, 0.1), 1);
  EXPECT_EQ(Autoplay::Percentile({9, 1, 5, 3, 7}, 1.0), 9);

  const LevelRef a{false, 4, {}}, d{true, 4, {}};
  EXPECT_NE(RunSeed(1, a, 0), RunSeed(1, a, 1));
  EXPECT_NE(RunSeed(1, a, 0), RunSeed(1, d, 0));
  EXPECT_EQ(RunSeed(1, a, 2), RunSeed(1, a, 2));
}

}  // namespace
}  // namespace Quorrel::Testing
