// Landing and the plain shot: slot choice, the colour group, the wave, falls and their score.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/ColorBubble.h"
#include "board/Level.h"
#include "platform/device/DebugLog.h"
#include "shooting/ShootColorBubble.h"
#include "support/BoardFromTokens.h"
#include "support/GameLogicFixture.h"

namespace Quorrel::Testing {
namespace {

constexpr auto Red = ColorBubbleType::Red;
constexpr auto Blue = ColorBubbleType::Blue;

TEST(GameLogicLanding, AGroupOfThreeBurstsAndAPairStays) {
  LogicBoard board({
      "c7 c7 c1 c1",
      " . c1 c1",
      "c2 c2 c2 c2",
  });
  board.ShootColor(Red, 1, 0, 0, 0);
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({
                                 ". . c1 c1",
                                 " . c1 c1",
                                 "c2 c2 c2 c2",
                             }));
  EXPECT_EQ(board.logic->GameState.Score, 30);
  EXPECT_EQ(board.logic->GameState.ExplodedBubbles.at(Red), 3);
  EXPECT_EQ(board.screen->Count("OutOfBubbles"), 0);

  // A red touching one red only: two reds stay, and with no shot left the goal check offers more.
  LogicBoard pair({
      "c7 c3 c1 c1",
      " . c1 c1",
      "c2 c2 c2 c2",
  }, 0);
  pair.ShootColor(Red, 1, 0, 0, 0);
  pair.Settle();
  EXPECT_EQ(pair.Picture(), Rows({
                                "c7 c3 c1 c1",
                                " c7 c1 c1",
                                "c2 c2 c2 c2",
                            }));
  EXPECT_EQ(pair.logic->GameState.Score, 0);
  EXPECT_EQ(pair.screen->Count("OutOfBubbles"), 1);
  EXPECT_EQ(pair.screen->Count("SettingButton:0"), 1);
}

TEST(GameLogicLanding, TheShotTakesItsSlotAtOnceAndResolvesAfterTheMove) {
  LogicBoard board({
      "c7 c7 c1 c1",
      " . c1 c1",
      "c2 c2 c2 c2",
  });
  ColorBubble* landed = board.ShootColor(Red, 1, 0, 0, 0);
  EXPECT_EQ(board.At(1, 0), landed);
  EXPECT_EQ(landed->Row, 1);
  EXPECT_EQ(landed->Column, 0);
  EXPECT_EQ(board.screen->nudges, 4);
  EXPECT_EQ(board.screen->Count("Shake"), 1);
  EXPECT_EQ(board.logic->lastTouchedBubble.Get(), board.At(0, 0));
  EXPECT_NE(dynamic_cast<ShootColorBubble*>(board.logic->lastShotBubble.Get()), nullptr);
  // Nothing bursts before the 0.05 s landing move ends.
  board.world.Step(2);
  EXPECT_NE(board.At(0, 0), nullptr);
  board.Settle();
  EXPECT_EQ(board.At(0, 0), nullptr);
  // Scrolling re-evaluates when the shake ends (and again after the wave).
  EXPECT_GE(board.scroll->scrolls, 2);
}

TEST(GameLogicLanding, LandingInTheExtraBottomRowAddsANewOne) {
  LogicBoard board({
      "c1 c2 c3",
      "c4 c5 c6 c1",
  });
  ASSERT_EQ(board.level.Rows, 2);
  ASSERT_EQ(board.level.RowCount(), 3);
  board.ShootColor(Red, 2, 1, 1, 1);
  EXPECT_EQ(board.level.Rows, 3);
  EXPECT_EQ(board.level.RowCount(), 4);
  EXPECT_EQ(board.level.RowWidth(3), 4);  // the extra row under a short row is full
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({
                                 "c1 c2 c3",
                                 "c4 c5 c6 c1",
                                 ". c7 .",
                             }));
}

TEST(GameLogicLanding, NoSlotNearTheContactDropsTheShot) {
  LogicBoard board({
      "c1 c2 c3",
      "c4 c5 c6 c1",
  });
  ColorBubble* shot = board.factory->CreateColorBubble(Red);
  shot->transform().SetPosition({40, 40, 0});  // far from every slot around the contact
  board.logic->HandleMatches(*shot, *shot, *board.At(0, 0));
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({"c1 c2 c3", "c4 c5 c6 c1"}));
  EXPECT_EQ(board.screen->Count("Shake"), 0);
}

TEST(GameLogicLanding, TheTopBoundaryLandsInTheNearestSlotOfRowZeroRightOnATie) {
  LogicBoard board({
      "c1 . . c2",
      " c3 c3 c3",
      "c4 c4 c4 c4",
  });
  // Exactly between slots (0, 1) and (0, 2): the right-hand one.
  const Platform::Vector3 left = board.SlotPosition(0, 1);
  const Platform::Vector3 right = board.SlotPosition(0, 2);
  const Platform::Vector3 between{(left.x + right.x) / 2, left.y, 0};
  const auto preview = board.logic->getTopRowMatches(between);
  ASSERT_TRUE(preview.has_value());
  EXPECT_EQ(preview->Column, 2);

  board.ShootColorAtTop(Blue, between);
  EXPECT_TRUE(board.logic->didBubbleCollideWithTop);
  EXPECT_EQ(board.logic->lastTouchedBubble.Get(), nullptr);  // the top path records no contact
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({"c1 . c1 c2", " c3 c3 c3", "c4 c4 c4 c4"}));
}

TEST(GameLogicLanding, AnIcedMemberOfTheGroupLosesOnlyItsIce) {
  LogicBoard board({
      "c7 c7i c3 c3",
      " . c1 c1",
      "c2 c2 c2 c2",
  });
  board.ShootColor(Red, 1, 0, 0, 0);
  // The ice comes off as soon as the wave reaches the bubble; the cover object goes back to its
  // pool 0.1 s later.
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({". c7 c3 c3", " . c1 c1", "c2 c2 c2 c2"}));
  EXPECT_EQ(board.At(0, 1)->transform().childCount(), 1);
  EXPECT_EQ(board.logic->GameState.ExplodedBubbles.at(Red), 2);
  EXPECT_EQ(board.logic->GameState.Score, 20);
}

TEST(GameLogicLanding, AClusterHangingFromTheGroupFallsAndScoresAsFalls) {
  LogicBoard board({
      "c3 c7 . c3",
      " . c7 .",
      ". c5 c5 .",
  }, 0);
  board.ShootColor(Red, 1, 0, 0, 1);
  board.world.StepSeconds(0.3f);
  // Three bursts show their labels; the two falls show theirs where they land.
  EXPECT_EQ(board.ScoreLabels(), (std::vector<std::string>{"10", "10", "10"}));
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({"c3 . . c3", " . . .", ". . . ."}));
  EXPECT_EQ(board.logic->GameState.Score, 3 * 10 + 2 * 20);
  EXPECT_EQ(board.ui->scores, (std::vector<int32_t>{10, 20, 30, 50, 70}));
  // Bursts count toward the colour goals; falls do not.
  EXPECT_EQ(board.logic->GameState.ExplodedBubbles.at(ColorBubbleType::Pink), 0);
  // The goal check runs after the fall: out of shots with coloured bubbles left.
  EXPECT_GE(board.screen->Count("OutOfBubbles"), 1);
}

// The wave bursts ring by ring around the landed bubble, each ring in its own order; a bubble
// twenty rings out or more is logged and left out of the wave.
TEST(GameLogicLanding, TheWaveGoesRingByRingAndLeavesOutTheFarthest) {
  std::vector<std::string> rows;
  for (int r = 0; r < 22; ++r) rows.push_back(r % 2 == 0 ? " c1 c1" : "c1 c1 c1");
  LogicBoard board(rows);
  board.logic->lastPlacedBubble = board.At(0, 0);
  std::vector<std::string> logged;
  const int listener = Platform::Debug::AddLogListener(
      [&logged](const std::string& line, const std::string&, Platform::LogType) { logged.push_back(line); });
  const auto order = board.logic->SimulatedRingExplodeBubbles(
      {board.At(21, 0), board.At(2, 1), board.At(0, 1), board.At(1, 1), board.At(1, 0), board.At(0, 0)});
  Platform::Debug::RemoveLogListener(listener);
  EXPECT_EQ(SlotsOf(order), (SlotList{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 1}}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("(21, 0)"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace Quorrel::Testing
