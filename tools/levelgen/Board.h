#pragma once
// Board: the level grid while it is being designed. Row widths follow the loader (the last row is
// full and the widths alternate upwards); short rows sit half a slot to the right.
#include <functional>
#include <optional>
#include <vector>

#include "board/LevelInfo.h"

namespace Quorrel::Levelgen {

struct Slot {
  int row = 0;
  int col = 0;
  bool operator==(const Slot&) const = default;
};

using Tile = std::optional<TileInfo>;

class Board {
 public:
  Board(int rows, int columns);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  int Width(int row) const;
  bool IsFull(int row) const { return Width(row) == columns_; }
  bool Valid(int row, int col) const;
  bool Valid(Slot s) const { return Valid(s.row, s.col); }

  Tile& At(Slot s) { return tiles_[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)]; }
  const Tile& At(Slot s) const { return tiles_[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)]; }
  bool Empty(Slot s) const { return !At(s).has_value(); }

  // Horizontal position in half slots: 0 is the centre of the first full-row slot, and the board
  // is symmetric about Columns() - 1.
  int HalfX(Slot s) const { return 2 * s.col + (IsFull(s.row) ? 0 : 1); }
  // The slot reflected about the vertical centre line (always a slot of the same row).
  Slot Mirror(Slot s) const { return {s.row, Width(s.row) - 1 - s.col}; }
  // Valid adjacent slots, in the game's order: upper left, upper right, left, right, lower left,
  // lower right.
  std::vector<Slot> Neighbours(Slot s) const;
  // Steps between two slots on the hexagonal grid.
  int Distance(Slot a, Slot b) const;

  void ForEach(const std::function<void(Slot)>& visit) const;
  std::vector<Slot> Slots() const;
  std::vector<Slot> Occupied() const;

  LevelInfo ToLevelInfo() const;  // fills Rows, Columns and Tiles only

 private:
  int rows_;
  int columns_;
  std::vector<std::vector<Tile>> tiles_;
};

bool IsColour(const Tile& tile);
std::optional<ColorBubbleType> ColourOf(const Tile& tile);
bool IsBlocker(const Tile& tile, BlockerBubbleType type);
bool IsBooster(const Tile& tile, BoosterBubbleType type);
Tile ColourTile(ColorBubbleType colour, CoverType cover = CoverType::None);
Tile BlockerTile(BlockerBubbleType type);
Tile BoosterTile(BoosterBubbleType type);

}  // namespace Quorrel::Levelgen
