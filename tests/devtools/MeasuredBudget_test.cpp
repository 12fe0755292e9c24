// The budget and stars measured from bot runs, as levelgen and the editor's estimate compute them:
// the nearest-rank budget with uncleared runs counted as losses, the floor on shots, and stars
// that every winning run earns at least one of.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/LevelFormat.h"
#include "devtools/MeasuredBudget.h"

namespace Quorrel {
namespace {

struct BudgetCase {
  const char* name;
  std::vector<int> shots;  // the cleared runs' shots (each scored 500)
  int uncleared;
  double target;
  int minShots;
  int budget;
};

TEST(MeasuredBudget, TheBudgetIsTheFewestShotsThatLetTheTargetShareWin) {
  const BudgetCase cases[] = {
      {"nearest rank", {18, 10, 14, 12, 16}, 0, 0.6, 8, 14},
      {"every run", {18, 10, 14, 12, 16}, 0, 1.0, 8, 18},
      {"uncleared runs lose", {10, 12, 14}, 2, 0.6, 8, 14},
      {"too few cleared: the most any cleared run needed", {10, 12, 14}, 2, 0.9, 8, 14},
      {"a handful of shots is raised to the floor", {3, 3, 4}, 0, 0.6, 8, 8},
      {"the tutorial floor", {3, 3, 4}, 0, 0.6, kTutorialMinShots, 10},
  };
  for (const BudgetCase& c : cases) {
    std::vector<ClearedRun> runs;
    for (int s : c.shots) runs.push_back({s, 500});
    const std::optional<ShotBudget> b = MeasuredBudget(runs, c.uncleared, c.target, c.minShots, 100, BubbleScores{});
    ASSERT_TRUE(b) << c.name;
    EXPECT_EQ(b->numBubbles, c.budget) << c.name;
    EXPECT_LT(b->star1, b->star2) << c.name;
    EXPECT_LT(b->star2, b->star3) << c.name;
  }
  EXPECT_FALSE(MeasuredBudget({}, 5, 0.6, 8, 100, BubbleScores{})) << "no cleared run, no budget";
}

TEST(MeasuredBudget, StarsComeFromTheWinningRunsFinalScores) {
  // Budget 12: the first run has 2 shots to spare (+3 × 50, the waiting bubble included).
  const std::vector<ClearedRun> runs = {{10, 500}, {12, 600}, {20, 2000}};
  const std::optional<ShotBudget> b = MeasuredBudget(runs, 0, 0.6, 8, 100, BubbleScores{});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->numBubbles, 12);
  // Finals 650 and 600 (the 20-shot run loses): lowest, median and 80th percentile.
  EXPECT_EQ(b->star1, 600);
  EXPECT_EQ(b->star2, 630);
  EXPECT_EQ(b->star3, 640);
  // A board of 20 coloured bubbles: any win scores 200, so the first star asks no more.
  EXPECT_EQ(MeasuredBudget(runs, 0, 0.6, 8, 20, BubbleScores{})->star1, 200);

  // Every run the budget lets win also wins by the first star.
  for (const ClearedRun& run : runs)
    EXPECT_EQ(WinsAt(run, b->numBubbles, b->star1, BubbleScores{}), run.shots <= b->numBubbles);
  EXPECT_FALSE(WinsAt({12, 600}, 12, 610, BubbleScores{})) << "cleared under the first star";
  EXPECT_TRUE(WinsAt({10, 500}, 12, 650, BubbleScores{})) << "the unused shots' bonus counts";
}

TEST(MeasuredBudget, ColouredBubblesCountRandomSlotsButNotBlockersOrBoosters) {
  const std::string text = R"({"Number": 12, "Rows": 2, "Columns": 4, "NumBubbles": 10,
    "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
    "Tiles": [["c1","r2k","s0"], ["c1i",".","c2","b0"]],
    "AvailableColors": [1,2], "predefinedColors": [], "Goals": [],
    "IsSuperAimAvailable": false, "IsRainbowBombAvailable": false,
    "IsHorizontalBombAvailable": false, "IsCircleBombAvailable": false})";
  const LevelFormat::ParseOutcome parsed = LevelFormat::TryParseLevel(text, "test");
  ASSERT_TRUE(parsed.level) << parsed.error;
  EXPECT_EQ(ColourBubbleCount(*parsed.level), 4);
}

}  // namespace
}  // namespace Quorrel
