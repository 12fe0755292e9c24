/*
 * Pins down the shape of the board grid and where its slots lie. Widths alternate between full and
 * one slot shorter, counted up from the last defined row, and an extra row lies beneath, so
 * RowCount is Rows plus one. Tests of pure geometry build a Level directly, while those that need
 * bubbles go through BoardFromTokens inside a World.
 */
#include <gtest/gtest.h>

#include "board/ColorBubble.h"
#include "board/Level.h"
#include "board/LevelUtils.h"
#include "platform/store/PlayerPrefs.h"
#include "support/BoardFromTokens.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Testing::BoardFromTokens;

std::vector<int> Widths(const Level& level) {
  std::vector<int> widths;
  for (int r = 0; r < level.RowCount(); ++r) widths.push_back(level.RowWidth(r));
  return widths;
}

TEST(LevelGrid, BottomDefinedRowIsFullAndRowsAlternateUpwards) {
  const Level even(10, 11);
  EXPECT_EQ(even.Rows, 10);
  // Row 9 is the last defined row and gets 11 slots; row 10 is the extra one and gets 10. With 9
  // rows the parity flips, so row 0 is full below.
  EXPECT_EQ(Widths(even), (std::vector<int>{10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10}));

  const Level odd(9, 11);
  EXPECT_EQ(odd.Rows, 9);
  EXPECT_EQ(Widths(odd), (std::vector<int>{11, 10, 11, 10, 11, 10, 11, 10, 11, 10}));
}

TEST(LevelGrid, LandingInTheExtraRowAddsAnotherExtraRow) {
  Level level(10, 11);
  level.AddBottomRow(false);
  EXPECT_EQ(level.Rows, 11);
  ASSERT_EQ(level.RowCount(), 12);
  // Row 10 was the extra row with 10 slots, so the new row 11 gets 11 and the alternation holds.
  EXPECT_EQ(level.RowWidth(11), 11);
  EXPECT_EQ(level.Rows, level.RowCount() - 1);
}

TEST(LevelGrid, OutsideCoordinatesAreEmptyAndInvalid) {
  Testing::World world;
  auto board = BoardFromTokens({
      " c1 c1",
      "c1 c1 c1",
  });
  const Level& level = board.level;
  // Row 0 and the extra row 2 have two slots, so column 2 is outside them although it exists in
  // row 1.
  for (auto [r, c] : Testing::SlotList{{-1, 0}, {0, -1}, {0, 2}, {3, 0}, {2, 2}}) {
    EXPECT_FALSE(level.IsValidTile(r, c)) << r << "," << c;
    EXPECT_EQ(level.GetTile(r, c), nullptr) << r << "," << c;
  }
  EXPECT_TRUE(level.IsValidTile(2, 1));  // the extra row is part of the grid
  EXPECT_EQ(level.ToString(), "XX\nXXX\nOO\n");
}

TEST(LevelGrid, GroundIsTheLowestDefinedRowHoldingABubble) {
  Testing::World world;
  auto board = BoardFromTokens({
      " c1 s0",
      "c1 . .",
      " . c3",
      ". . .",
  });
  EXPECT_EQ(board.level.GetGround(), 2);
  // The bubble passed in is left out of the search; without (2, 1) the lowest occupied row is 1.
  EXPECT_EQ(board.level.GetGround(board.At(2, 1)), 1);
  // The extra bottom row is never inspected.
  board.Put(4, 0, "c5");
  EXPECT_EQ(board.level.GetGround(), 2);
  // Only coloured bubbles count toward clearing the board.
  EXPECT_EQ(board.level.GetAllBubbleCount(), 4);

  auto empty = BoardFromTokens({" . .", ". . ."});
  EXPECT_EQ(empty.level.GetGround(), -1);
  EXPECT_EQ(empty.level.GetLastRowPosY(), 0.0f);
}

TEST(LevelGrid, LastRowPositionSkipsBubblesHandedBackToTheirPool) {
  Testing::World world;
  auto board = BoardFromTokens({
      " c1 c1",
      "c1 . c2",
  });
  board.Put(2, 1, "c3");
  // Unlike GetGround, this does look at the extra row, row 2 here.
  EXPECT_FLOAT_EQ(board.level.GetLastRowPosY(), board.At(2, 1)->transform().position().y);
  board.At(2, 1)->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(board.level.GetLastRowPosY(), board.At(1, 0)->transform().position().y);
}

TEST(LevelGrid, SlotPositionsShiftShortRowsAndFollowTheScroll) {
  const Level level(2, 3);  // row 0 short (2 slots), row 1 full (3)
  const auto layout = ScreenLayoutInfo::ForBoard(2.0f, 2.0f, 2, 3);
  const BoardAnchor anchor{-1.0f, 0.0f};
  const float pitch = 2.0f * GameplayConstants::TileHeightMultiplier;

  const auto fullLeft = LevelUtils::CalculatePosition(level, layout, anchor, 1, 0);
  EXPECT_FLOAT_EQ(fullLeft.x, -2.0f);  // three slots centred on x = 0
  EXPECT_FLOAT_EQ(fullLeft.y, -1.0f + layout.TotalHeight - pitch);
  const auto shortLeft = LevelUtils::CalculatePosition(level, layout, anchor, 0, 0);
  // Two slots of width 2 centred on 0 start half a slot further right, at -1.
  EXPECT_FLOAT_EQ(shortLeft.x, -1.0f);
  EXPECT_FLOAT_EQ(shortLeft.y, -1.0f + layout.TotalHeight);

  // The scroll offset comes from the store, where board scrolling keeps it.
  Testing::World world;
  Platform::PlayerPrefs::SetFloat(BoardAnchor::ScrolledHeightKey, 0.75f);
  const auto scrolled = LevelUtils::CalculatePosition(level, layout, BoardAnchor::Current(-1.0f), 1, 0);
  EXPECT_FLOAT_EQ(scrolled.y, fullLeft.y + 0.75f);
}

}  // namespace
}  // namespace Quorrel
