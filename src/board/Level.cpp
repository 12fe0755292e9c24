/*
 * Builds the staggered grid of bubble slots and answers questions about what occupies it. The
 * constructor creates the defined rows plus one spare row below them; AddBottomRow(false) later
 * counts that spare row as defined and appends another. Place and ClearTile leave the grid alone
 * when the coordinates are outside it, while the counting and searching methods scan Tiles
 * directly and pass over empty slots.
 */
#include "board/Level.h"

#include <algorithm>

#include "board/ColorBubble.h"
#include "board/Falling.h"
#include "platform/core/GameObject.h"

namespace Quorrel {

Level::Level(int rows, int columns) : Rows(rows), Columns(columns) {
  // The parity is anchored at the bottom defined row, which is always full.
  if (rows % 2 == 0) {
    // With 4 rows and 11 columns the last row has index 3, so odd-indexed rows get 11 slots and
    // rows 0 and 2 get 10.
    evenWidth = columns;
    oddWidth = columns - 1;
  } else {
    evenWidth = columns - 1;
    oddWidth = columns;
  }
  Tiles.reserve(static_cast<size_t>(rows) + 2);
  for (int i = 0; i < rows; ++i) {
    const int width = (i % 2 == 1) ? evenWidth : oddWidth;
    Tiles.emplace_back(static_cast<size_t>(width > 0 ? width : 0));
  }
  AddBottomRow(true);
}

void Level::AddBottomRow(bool isDefault) {
  // Has to come before the append: with 4 defined rows Tiles holds 5, so Rows becomes 5 and the
  // new row makes 6.
  if (!isDefault) Rows = static_cast<int32_t>(Tiles.size());
  const bool lastIsFull = !Tiles.empty() && static_cast<int>(Tiles.back().size()) == Columns;
  const int width = lastIsFull ? Columns - 1 : Columns;
  Tiles.emplace_back(static_cast<size_t>(width > 0 ? width : 0));
}

bool Level::Place(Bubble& bubble, int row, int column) {
  if (!IsValidTile(row, column)) return false;
  // The slot the bubble held before is not cleared here, so a move also takes a ClearTile.
  Tiles[static_cast<size_t>(row)][static_cast<size_t>(column)] = Platform::Ref<Bubble>(&bubble);
  bubble.Row = row;
  bubble.Column = column;
  return true;
}

void Level::ClearTile(int row, int column) {
  if (IsValidTile(row, column)) Tiles[static_cast<size_t>(row)][static_cast<size_t>(column)].Reset();
}

int Level::GetGround() const { return GetGround(nullptr); }

int Level::GetGround(const Bubble* ignored) const {
  const int last = std::min(Rows, static_cast<int32_t>(RowCount())) - 1;
  for (int row = last; row >= 0; --row)
    for (const auto& slot : Tiles[static_cast<size_t>(row)])
      if (Bubble* b = slot.Get(); b && b != ignored) return row;
  return -1;
}

float Level::GetLastRowPosY() const {
  for (int row = RowCount() - 1; row >= 0; --row)
    for (const auto& slot : Tiles[static_cast<size_t>(row)])
      if (Bubble* b = slot.Get(); Bubble::IsLive(b)) return b->transform().position().y;
  return 0.0f;
}

int Level::GetAllBubbleCount() const {
  int count = 0;
  for (const auto& row : Tiles)
    for (const auto& slot : row)
      if (AsColorBubble(slot.Get())) ++count;
  return count;
}

void Level::checkNotColorBubbleAndFall(Platform::Vector3 targetPosition) {
  for (const auto& row : Tiles)
    for (const auto& slot : row)
      if (Bubble* b = slot.Get(); Bubble::IsLive(b))
        if (auto* falling = b->GetComponent<Falling>()) falling->Fall();
}

std::string Level::ToString() const {
  std::string out;
  for (const auto& row : Tiles) {
    for (const auto& slot : row) out += slot.Get() ? 'X' : 'O';
    out += '\n';
  }
  return out;
}

}  // namespace Quorrel
