#pragma once
// Level: the board as rows of slots, row 0 at the top. Rows alternate between full rows of
// Columns slots and short rows of Columns - 1 slots (drawn half a tile to the right); the last
// defined row is always full. One extra, initially empty row below the defined ones is where a
// shot may land under the board; landing there appends a new extra row (AddBottomRow(false)).
#include <cstdint>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel {

class Level {
 public:
  Level(int rows, int columns);

  // Slot contents; a null Ref is an empty slot (and so is a destroyed bubble).
  std::vector<std::vector<Platform::Ref<Bubble>>> Tiles;
  int32_t Rows = 0;     // rows not counting the extra bottom row: Rows == Tiles.size() - 1
  int32_t Columns = 0;  // slot count of a full row
  int32_t evenWidth = 0;  // width of odd-indexed rows
  int32_t oddWidth = 0;   // width of even-indexed rows

  void AddBottomRow(bool isDefault);

  // The searches ask these for every slot they pass, so they stay inline.
  // The bubble in the slot; null for an empty slot or coordinates outside the grid.
  Bubble* GetTile(int row, int column) const {
    if (!IsValidTile(row, column)) return nullptr;
    return Tiles[static_cast<size_t>(row)][static_cast<size_t>(column)].Get();
  }
  bool IsValidTile(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < RowWidth(row);
  }
  // Full rows hold Columns slots; decided from the row's slot count, never from its index.
  bool IsFullRow(int row) const { return row >= 0 && row < RowCount() && RowWidth(row) == Columns; }
  int RowCount() const { return static_cast<int>(Tiles.size()); }
  int RowWidth(int row) const { return static_cast<int>(Tiles[static_cast<size_t>(row)].size()); }

  // Puts the bubble in the slot and records the slot on the bubble; false when the slot is outside.
  bool Place(Bubble& bubble, int row, int column);
  void ClearTile(int row, int column);

  // Lowest defined row holding a bubble (the extra bottom row is never inspected); -1 when none.
  int GetGround() const;
  // The same, not counting `ignored`.
  int GetGround(const Bubble* ignored) const;
  // World y of the leftmost live bubble of the lowest row holding one, extra row included; 0 if none.
  float GetLastRowPosY() const;
  // Coloured bubbles on the board; other kinds do not count.
  int GetAllBubbleCount() const;

  // The plain drop of every bubble on the board that can fall (a won level clears its
  // leftovers); the slots are not cleared and the argument is not used.
  void checkNotColorBubbleAndFall(Platform::Vector3 targetPosition);

  // One line per row: "X" occupied, "O" empty.
  std::string ToString() const;
};

}  // namespace Quorrel
