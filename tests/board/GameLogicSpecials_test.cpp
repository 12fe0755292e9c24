// Board boosters, covers, stones, clones and the special shots.
#include <gtest/gtest.h>

#include "board/BlockerBubble.h"
#include "board/ColorBubble.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shooting/HorizontalBombBoosterBubble.h"
#include "shooting/RainbowBoosterBubble.h"
#include "shooting/RocketBubble.h"
#include "shooting/SpecialBubble.h"
#include "support/GameLogicFixture.h"

namespace Quorrel::Testing {
namespace {

constexpr auto Red = ColorBubbleType::Red;
constexpr auto Yellow = ColorBubbleType::Yellow;

int ActiveChildren(const Platform::ObjectPool* pool) {
  int active = 0;
  for (const Platform::Transform* child : pool->transform().children())
    if (child->gameObject().activeSelf()) ++active;
  return active;
}

TEST(GameLogicSpecials, AWaveCracksIceBreaksStonesAndTurnsClonesThatChainASecondLater) {
  LogicBoard board({
      "c1 c7i c1 c1 c1",
      " . c7 s2 s0",
      ". s0 s2 c7 c4",
  });
  board.ShootColor(Red, 1, 0, 0, 0);
  // The wave ends once the three members are handled: ice off (0, 1), (1, 0) and (1, 1) gone,
  // the stone next to the shot broken, the stone two slots away kept, both clones next to (1, 1)
  // turned red. Together with (2, 3) they make a red group of three.
  auto chaining = [&] { return board.logic->IsChainingVoids; };
  ASSERT_TRUE(board.world.StepUntil(chaining, 1.0f));
  board.world.StepSeconds(0.1f);
  const auto turned = Rows({
      "c1 c7 c1 c1 c1",
      " . . c7 s0",
      ". . c7 c7 c4",
  });
  EXPECT_EQ(board.Picture(), turned);
  EXPECT_EQ(board.screen->Count("LockInput"), 1);

  // The chain bursts 1.0 s after the wave's end, not before.
  board.world.StepSeconds(0.8f);
  EXPECT_EQ(board.Picture(), turned);
  board.world.StepSeconds(0.25f);
  EXPECT_EQ(board.At(1, 2), nullptr);
  EXPECT_EQ(board.At(2, 2), nullptr);
  EXPECT_EQ(board.At(2, 3), nullptr);
  EXPECT_TRUE(board.logic->IsChainingVoids);
  // Input comes back 0.5 s after the chain. The chain broke the stone next to it, and (2, 4),
  // which hung on that stone, fell.
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({
                                 "c1 c7 c1 c1 c1",
                                 " . . . .",
                                 ". . . . .",
                             }));
  EXPECT_FALSE(board.logic->IsChainingVoids);
  EXPECT_EQ(board.logic->voidCounter, 0);
  EXPECT_EQ(board.screen->Count("UnlockInput"), 1);
  EXPECT_TRUE(board.logic->newBubbles.empty());
  EXPECT_EQ(board.logic->GameState.ExplodedBubbles.at(Red), 2 + 3);
  // Bursts: two reds and a stone in the wave, three reds and a stone in the chain; one fall.
  EXPECT_EQ(board.logic->GameState.Score, 7 * 10 + 20);
}

TEST(GameLogicSpecials, ABombSetsOffALineBombInItsArea) {
  LogicBoard board({
      "c1 c1 c1 c1 c1",
      " c2 b0 . c3",
      "c4 b1 c5 c5 c4",
  });
  board.ShootColor(Yellow, 1, 2, 1, 1);
  board.Settle();
  // The bomb takes its six neighbours (the shot among them); the line bomb there clears row 2.
  EXPECT_EQ(board.Picture(), Rows({
                                 "c1 . . c1 c1",
                                 " . . . c3",
                                 ". . . . .",
                             }));
  EXPECT_EQ(board.logic->GameState.Score, 10 * 10);
}

TEST(GameLogicSpecials, TheLastTouchedBoosterDecidesTheLandedBubblesFate) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // the landed bubble goes to (1, 1)
    int result;
    bool showsDestroyFx;
  };
  const Case cases[] = {
      {"no booster", {"c1 c2 c3", " c4 . ", "c1 c2 c3"}, 0, true},
      {"a bomb", {"c1 b0 c3", " c4 . ", "c1 c2 c3"}, 2, true},
      {"a line bomb", {"c1 c2 c3", " c4 . ", "c1 b1 c3"}, 1, false},
      {"a line bomb, then a bomb", {"c1 b1 c3", " c4 . ", "c1 c2 b0"}, 2, false},
      {"a bomb, then a line bomb", {"c1 b0 c3", " c4 . ", "c1 c2 b1"}, 1, false},
  };
  for (const Case& c : cases) {
    LogicBoard board(c.rows);
    Bubble* landed = board.Put(1, 1, "c9");
    EXPECT_EQ(board.logic->ResolveTouchedBoosterBubbles(*landed), c.result) << c.name;
    EXPECT_EQ(landed->ShowDestroyFx, c.showsDestroyFx) << c.name;
    // A booster that is not a bomb takes the landed bubble at once; a bomb's area holds it.
    EXPECT_EQ(board.At(1, 1) == nullptr, c.result == 1) << c.name;
    board.Settle();
    EXPECT_EQ(board.At(1, 1) == nullptr, c.result != 0) << c.name;
    // Touching a line bomb is reported as a booster use.
    EXPECT_EQ(board.BoosterUses().size(), c.showsDestroyFx ? 0u : 1u) << c.name;
  }
}

TEST(GameLogicSpecials, AColourBombPicksVisibleBubblesOfTheShotsColourAfterItsEffects) {
  LogicBoard board({
      "c1 c1 c1 c1 c1",
      " c7 c3 c3 c7",
      "c3 b2 . c3 c3",
  });
  board.ShootColor(Red, 2, 2, 2, 1);
  // The bomb goes at once with the landed bubble; the two other reds are its picks.
  board.world.StepSeconds(1.0f);
  EXPECT_EQ(board.Picture(), Rows({
                                 "c1 c1 c1 c1 c1",
                                 " c7 c3 c3 c7",
                                 "c3 . . c3 c3",
                             }));
  // After 1.5 s a line reaches out to each target…
  board.world.StepSeconds(0.6f);
  EXPECT_EQ(ActiveChildren(board.fx->RandomLinePool.Get()), 2);
  // …and the targets burst 2.6 s after the bomb.
  board.world.StepSeconds(0.8f);
  EXPECT_NE(board.At(1, 0), nullptr);
  board.Settle();
  // (2, 0) hung on (1, 0) and falls.
  EXPECT_EQ(board.Picture(), Rows({
                                 "c1 c1 c1 c1 c1",
                                 " . c3 c3 .",
                                 ". . . c3 c3",
                             }));
}

TEST(GameLogicSpecials, TheEnergyBallClearsTwoStepsThroughOccupiedSlots) {
  LogicBoard board({
      "c1 c2 c3 c4 c5 c6",
      " c1 c2 . c4 c5",
      "c1 c2 c3 c4 c5 c6",
  });
  auto& energy = board.MakeShot<SpecialBubble>({0, 0, 0});
  const Platform::Ref<Bubble> energyRef(&energy);
  board.ShootSpecial(energy, 1, 2, 0, 2);
  board.Settle();
  // Everything within two steps goes; (2, 0) and (2, 5), three steps away, lose their hold and fall.
  EXPECT_EQ(board.Picture(), Rows({
                                 "c1 . . . . c6",
                                 " . . . . .",
                                 ". . . . . .",
                             }));
  EXPECT_EQ(board.logic->GameState.Score, 13 * 10 + 2 * 20);
  EXPECT_EQ(board.launcher->specialShotsDone, 1);
  EXPECT_EQ(board.BoosterUses(), std::vector<int>{1});
  EXPECT_EQ(energyRef.Get(), nullptr);  // it left the board with its blast
}

TEST(GameLogicSpecials, EachBubbleTheRocketEntersBurstsAndWhatHangsBelowFalls) {
  LogicBoard board({
      "c1 c2 c3 c4",
      " c5 s1 .",
      "c1 c2 c3 c4",
  });
  // The rocket flies up through (2, 2), (1, 1) — iron, it survives — and (0, 2).
  board.logic->handleRocket(*board.At(2, 2));
  board.logic->handleRocket(*board.At(1, 1));
  board.world.Step(3);
  board.logic->handleRocket(*board.At(0, 2));
  board.Settle();
  // (2, 3) hung on (2, 2) only.
  EXPECT_EQ(board.Picture(), Rows({
                                 "c1 c2 . c4",
                                 " c5 s1 .",
                                 "c1 c2 . .",
                             }));
  EXPECT_EQ(board.logic->GameState.Score, 2 * 10 + 20);
  EXPECT_EQ(board.launcher->specialShotsDone, 3);
  EXPECT_FALSE(board.logic->IsChainingBoosters);
}

TEST(GameLogicSpecials, ARainbowThroughTheTopTakesTheGroupOfRowZerosRightMostBubble) {
  LogicBoard board({
      "c3 . c7 c7",
      " c4 c7 c4",
      "c4 c4 c4 c4",
  });
  auto& rainbow = board.MakeShot<RainbowBoosterBubble>(board.SlotPosition(0, 1));
  board.logic->HandleTopRowMatches(rainbow);
  board.Settle();
  EXPECT_EQ(board.Picture(), Rows({
                                 "c3 . . .",
                                 " c4 . c4",
                                 "c4 c4 c4 c4",
                             }));
  EXPECT_EQ(board.logic->GameState.ExplodedBubbles.at(Red), 3);
  EXPECT_EQ(board.logic->GameState.Score, 4 * 10);  // the rainbow itself scores as a board bubble
  EXPECT_FALSE(board.logic->didBubbleCollideWithTop);
  EXPECT_EQ(board.launcher->specialShotsDone, 1);
  EXPECT_EQ(board.BoosterUses(), std::vector<int>{5});
}

TEST(GameLogicSpecials, ALineBombBoosterClearsTheTouchedRowOrRowZeroAfterATopLanding) {
  const std::vector<std::string> rows = {
      "c1 c2 c3 c4",
      " c5 . c6",
      "c1 c2 c3 c4",
  };
  {
    LogicBoard board(rows);
    auto& bomb = board.MakeShot<HorizontalBombBoosterBubble>({0, 0, 0});
    board.ShootSpecial(bomb, 1, 1, 1, 0);
    board.Settle();
    // Row 1 goes (the bomb with it); row 2 falls.
    EXPECT_EQ(board.Picture(), Rows({"c1 c2 c3 c4", " . . .", ". . . ."}));
    EXPECT_EQ(board.BoosterUses(), std::vector<int>{4});
  }
  {
    // An earlier shot reached the top boundary: the flag is still up, so the booster treats
    // row 0's right-most bubble as the touched one.
    LogicBoard board(rows);
    board.logic->didBubbleCollideWithTop = true;
    auto& bomb = board.MakeShot<HorizontalBombBoosterBubble>({0, 0, 0});
    board.ShootSpecial(bomb, 1, 1, 1, 0);
    board.Settle();
    EXPECT_EQ(board.Picture(), Rows({". . . .", " . . .", ". . . ."}));
    EXPECT_FALSE(board.logic->didBubbleCollideWithTop);
  }
}

TEST(GameLogicSpecials, ACloudLiftsWhenAShotLandsBesideIt) {
  LogicBoard board({
      "c1 c2k c3 c4",
      " c5 . c6k",
      "c1 c2 c3 c4",
  });
  board.ShootColor(Yellow, 1, 1, 1, 0);
  board.Settle();
  EXPECT_EQ(board.As<ColorBubble>(0, 1)->CoverType, CoverType::None);
  EXPECT_EQ(board.As<ColorBubble>(1, 2)->CoverType, CoverType::None);
  EXPECT_EQ(board.At(0, 1)->transform().childCount(), 1);
}

}  // namespace
}  // namespace Quorrel::Testing
