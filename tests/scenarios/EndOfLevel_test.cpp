// The end of a won level, through the game as the app assembles it: a board cleared by one shot
// with shots to spare, over the ways a board clears, the number of spare shots and the frame
// times a phone gives. A level ends once: one popup, the win, every spare shot burst for its
// points, and nothing of a loss.
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "services/GameConfiguration.h"
#include "board/GameLogic.h"
#include "services/CoinsSystem.h"
#include "platform/core/GameObject.h"
#include "screens/GameScreen.h"
#include "screens/LosePopup.h"
#include "devtools/ShotsRunner.h"
#include "screens/WinPopup.h"
#include "shooting/PlayerBubbles.h"
#include "support/AssembledGame.h"

namespace Quorrel::Testing {
namespace {

struct Board {
  const char* name;
  int rows;
  const char* tiles;
  const char* colors;
  int playPoints;  // what the clearing shot scores before the bonus
};

// Each is cleared by one red shot straight up. Points: a burst 10, a fall 20.
const Board kBoards[] = {
    // Three reds burst.
    {"burst", 1, R"([".", ".", ".", ".", "c7", "c7", ".", ".", ".", ".", "."])", "[7]", 30},
    // Three reds burst and the blue hanging from them falls.
    {"fall", 2, R"([".", ".", ".", ".", "c7", "c7", ".", ".", ".", "."], [".", ".", ".", ".", "c1", ".", ".", ".", ".", ".", "."])",
     "[7, 1]", 50},
    // The shot lands on a bomb whose blast sets off the other bomb: two blues, two bombs and the
    // shot go.
    {"chain", 1, R"([".", ".", ".", "c1", "b0", "b0", "c1", ".", ".", ".", "."])", "[1]", 50},
};

std::string LevelText(const Board& board, int shots) {
  std::string colors;
  for (int i = 0; i < shots + 2; ++i) colors += i ? ", 7" : "7";
  return R"({"Number": 37, "Rows": )" + std::to_string(board.rows) + R"(, "Columns": 11, "NumBubbles": )" +
         std::to_string(shots) + R"(, "Star1Score": 10, "Star2Score": 100000, "Star3Score": 200000, "Tiles": [)" +
         board.tiles + R"(], "AvailableColors": )" + board.colors + R"(, "predefinedColors": [)" + colors +
         R"(], "Goals": []})";
}

int EndPopups(const GameScreen& screen, int& wins) {
  int all = 0;
  wins = 0;
  for (const Platform::Ref<Platform::GameObject>& popup : screen.CurrentPopups()) {
    const Platform::GameObject* go = popup.Get();
    wins += go && go->GetComponent<WinPopup>() ? 1 : 0;
    all += go && (go->GetComponent<WinPopup>() || go->GetComponent<LosePopup>()) ? 1 : 0;
  }
  return all;
}

using Case = std::tuple<int, int, FramePattern::Kind>;  // board, spare shots, frames

class EndOfLevelTest : public ::testing::TestWithParam<Case> {
 protected:
  ScratchDataFolder data;
  AssembledWorld world;
};

TEST_P(EndOfLevelTest, ClearingWithShotsToSpareEndsOnceWithEveryBonusBurst) {
  const auto [boardIndex, spare, frames] = GetParam();
  const Board& board = kBoards[boardIndex];
  GameSceneOptions options;
  options.levelFile = FileUtils::ParseLevel(LevelText(board, 1 + spare), "fixture");
  ASSERT_TRUE(options.levelFile);
  Platform::Ref<GameScreen> screen = LoadGameScene(world, options);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  ASSERT_TRUE(Shots::Fire(world.engine(), *screen, 90));

  FramePattern pattern(frames);
  int wins = 0;
  ASSERT_TRUE(pattern.StepUntil(world.engine(), [&] { return !screen || EndPopups(*screen, wins) > 0; }, 20))
      << "no end popup opened";
  // Long enough for a second bonus, or a second end, to show.
  pattern.StepSeconds(world.engine(), 4);
  ASSERT_TRUE(screen);

  const GameLogic& rules = *screen->GameLogic;
  const PlayerBubbles& launcher = *screen->PlayerBubbles;
  EXPECT_EQ(EndPopups(*screen, wins), 1);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(rules.GameWon);
  EXPECT_FALSE(rules.GameLost);
  EXPECT_EQ(launcher.NumBubblesLeft(), 0);
  EXPECT_EQ(launcher.NumBubblesUseCount(), 1 + spare) << "the shot and one burst per spare shot";
  EXPECT_EQ(data.Events("round_win").size(), 1u);
  EXPECT_TRUE(data.Events("round_failed").empty());
  EXPECT_EQ(CoinsSystem::Instance().Coins(), screen->GameConfig.InitialCoins) << "a win pays no consolation";

  // The launcher holds a second bubble beside the loaded one when two or more shots are left;
  // it bursts with the first bonus burst.
  const GameConfiguration& scores = screen->GameConfig;
  const int secondary = spare >= 2 ? scores.ShootBubbleScore : 0;
  EXPECT_EQ(rules.GameState.Score, board.playPoints + spare * scores.ShootBubbleScore + secondary);
}

INSTANTIATE_TEST_SUITE_P(BoardsSparesAndFrames, EndOfLevelTest,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Values(1, 2, 3, 15, 30),
                                            ::testing::Values(FramePattern::Kind::Exact, FramePattern::Kind::Jitter,
                                                              FramePattern::Kind::Hitch)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(kBoards[std::get<0>(info.param)].name) + "_" +
                                  std::to_string(std::get<1>(info.param)) + "spare_" +
                                  FramePattern::Name(std::get<2>(info.param));
                         });

// A clear whose final score stays under the first star is a loss, and a loss happens once too:
// one lose popup, one consolation, one report.
TEST(EndOfLevel, AClearBelowTheFirstStarLosesOnce) {
  ScratchDataFolder data;
  AssembledWorld world;
  std::string text = LevelText(kBoards[1], 4);
  const std::string star = R"("Star1Score": 10)";
  text.replace(text.find(star), star.size(), R"("Star1Score": 100000)");
  GameSceneOptions options;
  options.levelFile = FileUtils::ParseLevel(text, "fixture");
  ASSERT_TRUE(options.levelFile);
  Platform::Ref<GameScreen> screen = LoadGameScene(world, options);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  const int coins = CoinsSystem::Instance().Coins();
  ASSERT_TRUE(Shots::Fire(world.engine(), *screen, 90));
  int wins = 0;
  ASSERT_TRUE(world.StepUntil([&] { return !screen || EndPopups(*screen, wins) > 0; }, 20));
  world.StepSeconds(4);
  ASSERT_TRUE(screen);
  EXPECT_EQ(EndPopups(*screen, wins), 1);
  EXPECT_EQ(wins, 0);
  EXPECT_TRUE(screen->GameLogic->GameLost);
  EXPECT_FALSE(screen->GameLogic->GameWon);
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 0);
  EXPECT_EQ(data.Events("round_failed").size(), 1u);
  EXPECT_TRUE(data.Events("round_win").empty());
  EXPECT_EQ(CoinsSystem::Instance().Coins(), coins + screen->GameConfig.GameLoseGetGold);
}

}  // namespace
}  // namespace Quorrel::Testing
