#include <gtest/gtest.h>

#include "board/ColorBubble.h"
#include "board/LevelUtils.h"
#include "support/BoardFromTokens.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Testing::BoardFromTokens;
using Testing::SlotList;
using Testing::SlotsOf;

class Matching : public ::testing::Test {
 protected:
  SlotList MatchesFrom(const Testing::TokenBoard& board, int row, int column) {
    auto* start = board.As<ColorBubble>(row, column);
    EXPECT_NE(start, nullptr);
    return start ? SlotsOf(LevelUtils::GetMatches(board.level, *start)) : SlotList{};
  }
  Testing::World world;
};

TEST_F(Matching, ALoneBubbleIsItsOwnGroup) {
  auto board = BoardFromTokens({
      " c1 c1",
      "c1 c7 c1",
  });
  EXPECT_EQ(MatchesFrom(board, 1, 1), (SlotList{{1, 1}}));
}

TEST_F(Matching, CoversDoNotHideTheColour) {
  auto board = BoardFromTokens({
      " c1 c1 c1",
      "c7 c7i c7k c1",
  });
  EXPECT_EQ(MatchesFrom(board, 1, 0), (SlotList{{1, 0}, {1, 1}, {1, 2}}));
}

TEST_F(Matching, BlockersAndOtherColoursSplitAChain) {
  auto board = BoardFromTokens({
      " c1 c1 c1 c1 c1",
      "c7 c7 s0 c7 c7 c1",
  });
  EXPECT_EQ(MatchesFrom(board, 1, 0), (SlotList{{1, 0}, {1, 1}}));
  EXPECT_EQ(MatchesFrom(board, 1, 4), (SlotList{{1, 4}, {1, 3}}));
  // Random-colour bubbles take part by their colour like any other coloured bubble.
  auto random = BoardFromTokens({
      " c1 c1",
      "r7 c7 c7",
  });
  EXPECT_EQ(MatchesFrom(random, 1, 2), (SlotList{{1, 2}, {1, 1}, {1, 0}}));
}

TEST_F(Matching, ShortRowDiagonalsUseColumnsCAndCPlusOne) {
  // (1, 1) is in a short row: its upper neighbours are (0, 1), (0, 2) and its lower ones (2, 1), (2, 2).
  auto board = BoardFromTokens({
      "c1 c1 c7 c1",
      " c1 c7 c1",
      "c1 c7 c1 c1",
  });
  EXPECT_EQ(MatchesFrom(board, 0, 2), (SlotList{{0, 2}, {1, 1}, {2, 1}}));
}

TEST_F(Matching, GroupOrderIsDepthFirstInNeighbourOrder) {
  auto board = BoardFromTokens({
      "c7 c1 c1 c1",
      " c7 c7 c7",
      "c7 c7 c1 c1",
  });
  // From (1, 1): its left neighbour (1, 0) is searched out fully before its right one (1, 2).
  EXPECT_EQ(MatchesFrom(board, 1, 1), (SlotList{{1, 1}, {1, 0}, {0, 0}, {2, 0}, {2, 1}, {1, 2}}));
}

}  // namespace
}  // namespace Quorrel
