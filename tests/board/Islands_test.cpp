#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/LevelUtils.h"
#include "support/BoardFromTokens.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Testing::BoardFromTokens;
using Testing::SlotList;
using Testing::SlotsOf;

class Islands : public ::testing::Test {
 protected:
  static std::vector<SlotList> FloatingSlots(const Level& level) {
    std::vector<SlotList> out;
    for (const auto& island : LevelUtils::FindFloatingIslands(level)) out.push_back(SlotsOf(island));
    return out;
  }
  Testing::World world;
};

// A cluster hanging from row 0 through the single bubble at (1, 0), and a loose bubble at (3, 3).
Testing::TokenBoard HangingCluster() {
  return BoardFromTokens({
      " c1 . .",
      "c2 . . .",
      " c3 c3 .",
      "c4 c4 . c5",
  });
}

TEST_F(Islands, EverythingConnectedToRowZeroStays) {
  auto board = BoardFromTokens({
      "c1 . c1 .",
      " s1 c2 c3",
      "c3 . . c3",
  });
  EXPECT_TRUE(FloatingSlots(board.level).empty());
}

TEST_F(Islands, RemovingTheOnlyLinkDropsTheWholeCluster) {
  auto board = HangingCluster();
  EXPECT_EQ(FloatingSlots(board.level), (std::vector<SlotList>{{{3, 3}}}));

  board.Remove(1, 0);
  // Islands in discovery order (rows top down, left to right); members in search order.
  EXPECT_EQ(FloatingSlots(board.level), (std::vector<SlotList>{{{2, 0}, {3, 1}, {3, 0}, {2, 1}}, {{3, 3}}}));
}

TEST_F(Islands, ABubbleHandedBackToItsPoolNoLongerHolds) {
  auto board = HangingCluster();
  board.At(1, 0)->gameObject().SetActive(false);
  const auto islands = FloatingSlots(board.level);
  ASSERT_EQ(islands.size(), 2u);
  EXPECT_EQ(islands[0].size(), 4u);
}

TEST_F(Islands, OnlyRowZeroAnchors) {
  // Blockers, walls and the extra row anchor nothing; every kind is a member.
  auto board = BoardFromTokens({
      " c1 . .",
      ". . . .",
      " s1 s3 c2",
      "c2 . . s0",
  });
  board.Put(4, 0, "c5");
  EXPECT_EQ(FloatingSlots(board.level), (std::vector<SlotList>{{{2, 0}, {3, 0}, {4, 0}, {2, 1}, {2, 2}, {3, 3}}}));
}

TEST_F(Islands, StickyIslandsHangOnUnlessOnlyBlockersHoldThem) {
  struct Case {
    const char* picture;  // row 2 of a board whose rows 0–1 leave it floating
    bool stays;
  };
  const Case cases[] = {
      {" s3 c2 .", true},   // sticky with a coloured bubble
      {" s3 s2 .", true},   // a void holds like a coloured bubble
      {" s3 . .", false},   // a lone sticky bubble
      {" s3 s0 s1", false},  // sticky with stone and iron only
      {" s3 s3 .", false},  // sticky bubbles only
      {" c2 c2 .", false},  // no sticky bubble
  };
  for (const Case& c : cases) {
    auto board = BoardFromTokens({" c1 . .", ". . . .", c.picture, ". . . ."});
    const auto islands = LevelUtils::FindFloatingIslands(board.level);
    ASSERT_EQ(islands.size(), 1u) << c.picture;
    EXPECT_EQ(LevelUtils::IsStuckIsland(islands[0]), c.stays) << c.picture;
    EXPECT_EQ(LevelUtils::GetFallingBubbles(islands).empty(), c.stays) << c.picture;
  }
}

TEST_F(Islands, FallingBubblesKeepIslandOrder) {
  auto board = BoardFromTokens({
      " c1 . . .",
      ". . . . .",
      " s3 c2 . c4",
      "c3 . . . c5",
  });
  const auto islands = LevelUtils::FindFloatingIslands(board.level);
  ASSERT_EQ(islands.size(), 2u);
  // The sticky island stays; only the right-hand one falls.
  EXPECT_EQ(SlotsOf(LevelUtils::GetFallingBubbles(islands)), (SlotList{{2, 3}, {3, 4}}));
}

TEST_F(Islands, ABigIslandCollectsEveryBubbleOnce) {
  std::vector<std::string> rows;
  for (int r = 0; r < 20; ++r) rows.push_back(r % 2 == 0 ? " c1 c2 c3 c4 c5 c6 c7" : "c1 c2 c3 c4 c5 c6 c7 c8");
  auto board = BoardFromTokens(rows);
  BubbleSet processed;  // starts without room: grows as the search goes
  const auto island = LevelUtils::FindIsland(board.level, board.At(0, 0), processed);
  EXPECT_EQ(island.size(), 150u);
  EXPECT_EQ(processed.size(), 150u);
  EXPECT_TRUE(processed.Contains(board.At(19, 7)));
  EXPECT_FALSE(processed.Contains(nullptr));
  const std::set<Bubble*> distinct(island.begin(), island.end());
  EXPECT_EQ(distinct.size(), island.size());
}

// The search runs on a grid of slots when every bubble names the slot it sits in, and bubble by
// bubble otherwise. A pool-returned bubble left in a slot is skipped either way, so a board with
// one such bubble naming its slot and the same board with it naming none must float the same
// islands, members in the same order.
TEST_F(Islands, TheSlotGridAndTheBubbleSearchAgree) {
  std::mt19937 random(20261223);
  const char* kinds[] = {"c1", "c1", "c2", "c3", "s0", "s1", "s2", "s3"};
  size_t floatingMembers = 0;
  for (int trial = 0; trial < 30; ++trial) {
    const int rows = 2 + static_cast<int>(random() % 9);
    const int columns = 2 + static_cast<int>(random() % 7);
    std::vector<std::string> picture;
    for (int r = 0; r < rows; ++r) {
      // The last row is full and widths alternate upwards.
      const int width = (rows - 1 - r) % 2 == 0 ? columns : columns - 1;
      std::string row;
      for (int c = 0; c < width; ++c) row += random() % 10 < 3 ? ". " : std::string(kinds[random() % 8]) + " ";
      picture.push_back(row);
    }
    auto board = BoardFromTokens(picture);
    std::vector<std::pair<int, int>> empty;
    for (int r = 0; r < board.level.RowCount(); ++r)
      for (int c = 0; c < board.level.RowWidth(r); ++c) {
        if (Bubble* b = board.At(r, c)) {
          if (random() % 10 == 0) b->gameObject().SetActive(false);
        } else {
          empty.emplace_back(r, c);
        }
      }
    const auto [row, column] = empty[random() % empty.size()];
    Bubble* stale = board.Put(row, column, "c4");
    ASSERT_NE(stale, nullptr);
    stale->gameObject().SetActive(false);

    const auto onGrid = LevelUtils::FindFloatingIslands(board.level);
    stale->Row = -7;
    const auto byBubble = LevelUtils::FindFloatingIslands(board.level);
    EXPECT_EQ(onGrid, byBubble) << "trial " << trial;
    for (const auto& island : onGrid) floatingMembers += island.size();
  }
  EXPECT_GT(floatingMembers, 40u) << "the boards should leave plenty floating";
}

}  // namespace
}  // namespace Quorrel
