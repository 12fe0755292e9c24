/*
 * Stores a level's tiles as hexagonal rows and answers questions of geometry and tile kind about
 * them. Widths come from the loader's own rule, and Neighbours and Distance rest on whether a row
 * is full or short. Slots and Occupied collect what ForEach visits, so they share its order.
 */
#include "Board.h"

#include <cstdlib>

#include "board/LevelFormat.h"

namespace Quorrel::Levelgen {

Board::Board(int rows, int columns) : rows_(rows), columns_(columns) {
  tiles_.resize(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) tiles_[static_cast<size_t>(r)].resize(static_cast<size_t>(Width(r)));
}

int Board::Width(int row) const { return LevelFormat::BoardRowWidth(rows_, columns_, row); }

bool Board::Valid(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < Width(row); }

std::vector<Slot> Board::Neighbours(Slot s) const {
  // Short rows sit half a slot right, so their diagonal columns are one higher: column 2 of a full
  // row touches 1 and 2 above and below, column 2 of a short row 2 and 3.
  const int shift = IsFull(s.row) ? 0 : 1;
  const Slot around[6] = {{s.row - 1, s.col - 1 + shift}, {s.row - 1, s.col + shift}, {s.row, s.col - 1},
                          {s.row, s.col + 1},             {s.row + 1, s.col - 1 + shift}, {s.row + 1, s.col + shift}};
  std::vector<Slot> out;
  for (const Slot& n : around)
    if (Valid(n)) out.push_back(n);
  return out;
}

int Board::Distance(Slot a, Slot b) const {
  // Doubled-width coordinates: a row step moves one half slot sideways for free.
  const int dy = std::abs(a.row - b.row);
  const int dx = std::abs(HalfX(a) - HalfX(b));
  // Only sideways distance left over from the row steps costs more: from {0, 0} to {2, 3} between
  // full rows, dy is 2 and dx is 6, giving 2 + 2 = 4.
  return dy + (dx > dy ? (dx - dy) / 2 : 0);
}

// Goes from row 0 down, left to right; EstimateBoard relies on this to find the lowest occupied
// slot at the end of Occupied.
void Board::ForEach(const std::function<void(Slot)>& visit) const {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < Width(r); ++c) visit({r, c});
}

std::vector<Slot> Board::Slots() const {
  std::vector<Slot> out;
  ForEach([&](Slot s) { out.push_back(s); });
  return out;
}

std::vector<Slot> Board::Occupied() const {
  std::vector<Slot> out;
  ForEach([&](Slot s) {
    if (!Empty(s)) out.push_back(s);
  });
  return out;
}

LevelInfo Board::ToLevelInfo() const {
  LevelInfo level;
  level.Rows = rows_;
  level.Columns = columns_;
  for (const auto& row : tiles_) level.Tiles.push_back(LevelRow{row});
  return level;
}

bool IsColour(const Tile& tile) { return tile && std::holds_alternative<BubbleTileInfo>(*tile); }

// Every non-colour tile gives nullopt, so two of them compare equal: check one side for a colour
// first.
std::optional<ColorBubbleType> ColourOf(const Tile& tile) {
  if (!IsColour(tile)) return std::nullopt;
  return std::get<BubbleTileInfo>(*tile).Type;
}

bool IsBlocker(const Tile& tile, BlockerBubbleType type) {
  return tile && std::holds_alternative<BlockerTileInfo>(*tile) && std::get<BlockerTileInfo>(*tile).BubbleType == type;
}

bool IsBooster(const Tile& tile, BoosterBubbleType type) {
  return tile && std::holds_alternative<BoosterTileInfo>(*tile) && std::get<BoosterTileInfo>(*tile).BubbleType == type;
}

Tile ColourTile(ColorBubbleType colour, CoverType cover) { return TileInfo{BubbleTileInfo{colour, cover}}; }
Tile BlockerTile(BlockerBubbleType type) { return TileInfo{BlockerTileInfo{type}}; }
Tile BoosterTile(BoosterBubbleType type) { return TileInfo{BoosterTileInfo{type}}; }

}  // namespace Quorrel::Levelgen
