#pragma once
// A board built from level-file tokens, so a test's board reads as a picture:
//
//   TokenBoard board = BoardFromTokens({
//       "c7 c7 c1 c1",   // row 0 (short: the last row is full, rows alternate upwards)
//       "c7 . c1 s0 c1", // row 1
//   });
//
// Tokens are those of a level file (c7, r2, c7i, s3, b1, f0, .); rows are separated by whitespace.
// The board has one row per string, Columns is the longest row's token count, and the usual empty
// extra row below. Each bubble is built from the game's own template (BubbleTemplates: picture,
// collider, Falling), not from a pool: colour bubbles (rN takes colour N) with an ice or cloud
// cover object as child 1 for a trailing i or k, blockers, board boosters; collectables leave the
// slot empty. Each bubble is an object of the active scene, placed at its slot's position
// (tile 1 × 1, anchor 0). A token the level format refuses fails the test.
#include <string>
#include <utility>
#include <vector>

#include "board/BoardAnchor.h"
#include "board/Level.h"
#include "board/LevelUtils.h"
#include "board/ScreenLayoutInfo.h"

namespace Quorrel::Testing {

struct TokenBoard {
  Level level{0, 2};
  ScreenLayoutInfo layout;
  BoardAnchor anchor;

  Bubble* At(int row, int column) const { return level.GetTile(row, column); }
  template <class T> T* As(int row, int column) const { return dynamic_cast<T*>(At(row, column)); }
  // Makes a bubble from one token and puts it in the slot (the extra row included).
  Bubble* Put(int row, int column, const std::string& token);
  // Takes the bubble out of its slot and destroys it at once.
  void Remove(int row, int column);
};

TokenBoard BoardFromTokens(const std::vector<std::string>& rows);

// (row, column) of each bubble, in list order: what order tests compare.
using SlotList = std::vector<std::pair<int, int>>;
SlotList SlotsOf(const std::vector<Bubble*>& bubbles);
template <class T> SlotList SlotsOf(const std::vector<T*>& bubbles) {
  return SlotsOf(std::vector<Bubble*>(bubbles.begin(), bubbles.end()));
}
SlotList SlotsOf(const std::vector<LevelUtils::EmptyTileInfo>& tiles);

}  // namespace Quorrel::Testing
