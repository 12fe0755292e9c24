// Whole levels through the rules: scripted landings to a win, and to running out of shots.
#include <gtest/gtest.h>

#include <optional>

#include "board/Level.h"
#include "platform/store/PlayerPrefs.h"
#include "support/GameLogicFixture.h"

namespace Quorrel::Testing {
namespace {

using Platform::PlayerPrefs;

// What the launcher does when it fires: one shot less.
void Fire(LogicBoard& board) {
  --board.launcher->shotsLeft;
  board.launcher->loaded = board.launcher->shotsLeft > 0;
}

TEST(GameLogicScenario, TwoGroupsAndTheBonusWinTheLevel) {
  LogicBoard board({
      " c7 c1",
      "c7 . c1",
  }, 3);
  board.logic->StartGame();

  Fire(board);
  board.ShootColor(ColorBubbleType::Red, 1, 1, 0, 0);
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({" . c1", ". . c1"}));
  EXPECT_EQ(board.logic->GameState.Score, 30);
  EXPECT_EQ(board.screen->Count("Win"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("next_level"));

  Fire(board);
  board.ShootColor(ColorBubbleType::Blue, 1, 1, 0, 1);
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({" . .", ". . ."}));
  // 60 for the bursts, then the one shot left bursts as a 30-point bonus.
  EXPECT_EQ(board.logic->GameState.Score, 90);
  EXPECT_EQ(board.launcher->endSequences, 1);
  EXPECT_EQ(board.screen->Count("LevelCompleted"), 1);
  EXPECT_EQ(board.screen->Count("Win"), 1);
  EXPECT_TRUE(board.logic->GameWon);
  EXPECT_FALSE(board.logic->GameStarted);
  EXPECT_EQ(PlayerPrefs::GetInt("next_level", 0), 8);
  EXPECT_EQ(PlayerPrefs::GetInt("unlocked_next_level", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("levelbox", 0), 1);
}

TEST(GameLogicScenario, RunningOutOfShotsOffersMoreAndAContinuePlaysOn) {
  LogicBoard board({
      "c1 c2 c3 c4",
      " . . .",
      ". . . .",
  }, 2);
  board.logic->StartGame();

  Fire(board);
  board.ShootColor(ColorBubbleType::Yellow, 1, 0, 0, 0);
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({"c1 c2 c3 c4", " c9 . .", ". . . ."}));
  EXPECT_EQ(board.screen->Count("OutOfBubbles"), 0);

  Fire(board);
  board.ShootColor(ColorBubbleType::Yellow, 1, 1, 0, 1);
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({"c1 c2 c3 c4", " c9 c9 .", ". . . ."}));
  EXPECT_EQ(board.logic->GameState.Score, 0);
  EXPECT_GE(board.screen->Count("OutOfBubbles"), 1);
  EXPECT_EQ(board.screen->Count("SettingButton:0"), board.screen->Count("OutOfBubbles"));
  EXPECT_FALSE(board.logic->GameLost);  // not lost until the offer is turned down
  EXPECT_FALSE(PlayerPrefs::HasKey("next_level"));

  // An advert buys three more shots.
  board.logic->ContinueGame(true);
  EXPECT_EQ(board.launcher->continuedWithAd, std::optional<bool>(true));
  board.launcher->shotsLeft = board.logic->gameConfig.ADExtraBubbles;
  board.launcher->loaded = true;
  const int offers = board.screen->Count("OutOfBubbles");

  Fire(board);
  board.ShootColor(ColorBubbleType::Yellow, 1, 2, 1, 1);
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({"c1 c2 c3 c4", " . . .", ". . . ."}));
  EXPECT_EQ(board.logic->GameState.Score, 30);
  EXPECT_EQ(board.screen->Count("OutOfBubbles"), offers);
  EXPECT_FALSE(board.logic->GameWon);
}

}  // namespace
}  // namespace Quorrel::Testing
