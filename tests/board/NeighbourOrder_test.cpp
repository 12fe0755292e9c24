// The orders below are tie-breaks for landing, explosion waves and falling groups.
#include <gtest/gtest.h>

#include <set>

#include "board/LevelUtils.h"
#include "support/BoardFromTokens.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Testing::BoardFromTokens;
using Testing::SlotList;
using Testing::SlotsOf;

// Tests here call LevelUtils on boards written as tokens and compare whole slot lists, so a result
// with the right slots in the wrong order fails too.
class NeighbourOrder : public ::testing::Test {
 protected:
  // Googletest builds a new fixture for each test, so the world exists before the test body makes
  // its board and is destroyed after that board.
  Testing::World world;
};

// Five rows of seven: rows 0, 2, 4 full, rows 1, 3 short.
Testing::TokenBoard FullBoard() {
  // A leading space marks a short row. With full rows of seven and short rows of six this board
  // holds 3 * 7 + 2 * 6 = 33 bubbles, the total that the ring test counts on.
  return BoardFromTokens({
      "c1 c1 c1 c1 c1 c1 c1",
      " c1 c1 c1 c1 c1 c1",
      "c1 c1 c1 c1 c1 c1 c1",
      " c1 c1 c1 c1 c1 c1",
      "c1 c1 c1 c1 c1 c1 c1",
  });
}

TEST_F(NeighbourOrder, UpperPairThenSidesThenLowerPair) {
  auto board = FullBoard();
  struct Case {
    int row, column;
    SlotList expected;
  };
  // In a full row the upper and lower pairs are columns c-1 and c, in a short row c and c+1. Slots
  // off the board drop out without changing the order of the rest: (0, 6) has no row above and no
  // column 7, and short row 1 ends at column 5, which leaves (0, 5) and (1, 5).
  const Case cases[] = {
      {2, 3, {{1, 2}, {1, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 3}}},  // full row
      {1, 2, {{0, 2}, {0, 3}, {1, 1}, {1, 3}, {2, 2}, {2, 3}}},  // short row: columns c and c+1
      {2, 0, {{1, 0}, {2, 1}, {3, 0}}},                          // full row edge: nothing to the left
      {3, 0, {{2, 0}, {2, 1}, {3, 1}, {4, 0}, {4, 1}}},          // short row edge
      {0, 6, {{0, 5}, {1, 5}}},                                  // top right corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlotsOf(LevelUtils::GetNeighbours(board.level, *board.At(c.row, c.column))), c.expected)
        << "around (" << c.row << ", " << c.column << ")";
  }
}

TEST_F(NeighbourOrder, NeighboursSkipEmptySlots) {
  auto board = BoardFromTokens({
      "c1 . c1",
      " c1 .",
      "c1 c1 c1",
  });
  // The upper right (0, 1) and the right-hand (1, 1) are empty, so three of the five on-board
  // neighbours remain.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighbours(board.level, *board.At(1, 0))), (SlotList{{0, 0}, {2, 0}, {2, 1}}));
  // This overload takes a row and column instead of a bubble, which is what lets the search start
  // from a slot that holds none.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(board.level, 1, 1)),
            (SlotList{{0, 2}, {1, 0}, {2, 1}, {2, 2}}));  // the empty slot itself is left out
}

TEST_F(NeighbourOrder, RadiusExpandsThroughOccupiedSlotsOnly) {
  auto board = BoardFromTokens({
      " . . . .",
      "c1 c1 c1 . c1",
  });
  // The search walks from bubble to bubble: (1, 0) reaches (1, 2) through (1, 1) in two steps.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(board.level, *board.At(1, 0), 2)),
            (SlotList{{1, 0}, {1, 1}, {1, 2}}));
  // (1, 2) is two columns away, but the gap at (1, 3) stops the walk, so only the starting bubble
  // is returned.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(board.level, *board.At(1, 4), 2)), (SlotList{{1, 4}}));
  // Radius 0 and radius 1 must give the same list in the same order. The comparison does not say
  // which slots that is.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(board.level, *board.At(1, 0), 1)),
            SlotsOf(LevelUtils::GetNeighboursInRadius(board.level, *board.At(1, 0), 0)));
}

TEST_F(NeighbourOrder, RingOneIsTheNeighboursUpperPairLowerPairThenSides) {
  auto board = FullBoard();
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(board.level, *board.At(2, 3), 0)), (SlotList{{2, 3}}));
  // These are the same six slots as GetNeighbours gives for (2, 3), but here the sides come last,
  // so the two functions cannot stand in for each other where order breaks ties.
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(board.level, *board.At(2, 3), 1)),
            (SlotList{{1, 2}, {1, 3}, {3, 2}, {3, 3}, {2, 2}, {2, 4}}));
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(board.level, *board.At(1, 2), 1)),
            (SlotList{{0, 2}, {0, 3}, {2, 2}, {2, 3}, {1, 1}, {1, 3}}));
}

TEST_F(NeighbourOrder, RingTwoOrder) {
  // The order is the outer slots of the rows directly above and below, then the corners two rows
  // away, the lower middle before the upper middle, and the sides last. Columns 2 and 3 of rows 1
  // and 3 are missing because they belong to ring one.
  auto board = FullBoard();
  // Full centre row.
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(board.level, *board.At(2, 3), 2)),
            (SlotList{{1, 1}, {1, 4}, {3, 1}, {3, 4}, {0, 1}, {0, 3}, {4, 1}, {4, 3}, {4, 2}, {0, 2}, {2, 1}, {2, 5}}));
  // Short centre row: the corners two rows away sit one column right of the full-row case.
  auto shortBoard = BoardFromTokens({
      " c1 c1 c1 c1 c1 c1",
      "c1 c1 c1 c1 c1 c1 c1",
      " c1 c1 c1 c1 c1 c1",
      "c1 c1 c1 c1 c1 c1 c1",
      " c1 c1 c1 c1 c1 c1",
      "c1 c1 c1 c1 c1 c1 c1",
  });
  // A separate board is needed because the short rows of FullBoard are 1 and 3, and neither has a
  // row two above and a row two below. Here short row 2 has both.
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(shortBoard.level, *shortBoard.At(2, 2), 2)),
            (SlotList{{1, 1}, {1, 4}, {3, 1}, {3, 4}, {0, 2}, {0, 4}, {4, 2}, {4, 4}, {4, 3}, {0, 3}, {2, 0}, {2, 4}}));
}

TEST_F(NeighbourOrder, RingsVisitEverySlotExactlyOnce) {
  for (auto [row, column] : SlotList{{2, 3}, {1, 2}, {0, 0}, {4, 6}}) {
    auto board = FullBoard();
    // A multiset keeps repeats, so a slot that turns up in two rings raises the total.
    std::multiset<std::pair<int, int>> seen;
    for (int radius = 0; radius < 12; ++radius)
      for (auto slot : SlotsOf(LevelUtils::GetRing(board.level, *board.At(row, column), radius))) seen.insert(slot);
    // The total alone could hide one slot missed and another seen twice, so the distinct count
    // below has to match it as well.
    EXPECT_EQ(seen.size(), 33u) << "from (" << row << ", " << column << ")";
    const std::set<std::pair<int, int>> distinct(seen.begin(), seen.end());
    EXPECT_EQ(distinct.size(), seen.size());
  }
}

TEST_F(NeighbourOrder, EmptyNeighboursListTheSlotItselfFirstWhenEmpty) {
  auto board = BoardFromTokens({
      "c1 . c1",
      " . c1",
      "c1 . .",
  });
  // Of the slots around (1, 0), the occupied (0, 0), (1, 1) and (2, 0) drop out.
  EXPECT_EQ(SlotsOf(LevelUtils::GetEmptyNeighbours(board.level, 1, 0, board.layout, board.anchor)),
            (SlotList{{1, 0}, {0, 1}, {2, 1}}));
  // An occupied slot is never listed; the extra bottom row is.
  EXPECT_EQ(SlotsOf(LevelUtils::GetEmptyNeighbours(board.level, 2, 0, board.layout, board.anchor)),
            (SlotList{{1, 0}, {2, 1}, {3, 0}}));
  // Row 4 would touch the empty (3, 0) and row -1 the empty (0, 1), so the empty results come from
  // the touched row itself being out of range.
  EXPECT_TRUE(LevelUtils::GetEmptyNeighbours(board.level, 4, 0, board.layout, board.anchor).empty());
  EXPECT_TRUE(LevelUtils::GetEmptyNeighbours(board.level, -1, 0, board.layout, board.anchor).empty());
}

TEST_F(NeighbourOrder, NearestEmptySlotPrefersTheEarlierCandidateOnEqualDistance) {
  auto board = BoardFromTokens({
      " . . c1",
      "c1 c1 c1 c1",
  });
  const auto& level = board.level;
  auto position = [&](int r, int c) { return LevelUtils::CalculatePosition(level, board.layout, board.anchor, r, c); };
  auto midpoint = [](Platform::Vector2 a, Platform::Vector2 b) { return (a + b) * 0.5f; };
  auto landing = [&](int row, int column, Platform::Vector2 point, float maxTop) {
    // A missing tile becomes (-1, -1), so that hits and misses can be compared as plain pairs.
    auto tile = LevelUtils::FindNearestEmptyTile(level, board.layout, board.anchor, row, column, point, maxTop);
    return tile ? std::make_pair(tile->Row, tile->Column) : std::make_pair(-1, -1);
  };
  const float noLimit = 1e9f;

  // The halfway point is equally far from both slots, which leaves the candidate order alone to
  // decide.
  const auto between = midpoint(position(0, 0), position(0, 1));
  // Touched (1, 1) is occupied: its upper left (0, 0) and upper right (0, 1) are equally near.
  EXPECT_EQ(landing(1, 1, between, noLimit), std::make_pair(0, 0));
  // Touched slot (0, 1) is itself empty: it comes before its left neighbour (0, 0).
  EXPECT_EQ(landing(0, 1, between, noLimit), std::make_pair(0, 1));
  // Slots at or above the height limit never qualify.
  EXPECT_EQ(landing(1, 1, position(0, 0), position(0, 0).y), std::make_pair(-1, -1));
  // Nothing within TileHeight / 1.2 of the point.
  EXPECT_EQ(landing(1, 1, position(0, 0) + Platform::Vector2{0, 0.9f}, noLimit), std::make_pair(-1, -1));
}

TEST_F(NeighbourOrder, NearestTopRowColumnPrefersTheRightHandSlotOnEqualDistance) {
  const std::vector<Platform::Vector2> top{{-1.0f, 5.0f}, {0.0f, 5.0f}, {1.0f, 5.0f}};
  // x = 0.5 is 0.5 away from both column 1 and column 2, and the later one wins. x = -0.6 is 0.4
  // from column 0 and 0.6 from column 1, so no tie arises there.
  EXPECT_EQ(LevelUtils::NearestTopRowColumn(top, {0.5f, 4.0f}), 2);
  EXPECT_EQ(LevelUtils::NearestTopRowColumn(top, {-0.6f, 4.0f}), 0);
  // Without a top row there is no column to name, and callers get -1.
  EXPECT_EQ(LevelUtils::NearestTopRowColumn({}, {0.0f, 0.0f}), -1);
}

}  // namespace
}  // namespace Quorrel
