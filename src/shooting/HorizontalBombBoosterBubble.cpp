/*
 * Takes the row from the touched bubble rather than from the bomb. A row outside the level gives
 * an empty list, and the width is asked for that row, so rows may differ in length.
 */
#include "shooting/HorizontalBombBoosterBubble.h"

#include "board/Level.h"

namespace Quorrel {

std::vector<Bubble*> HorizontalBombBoosterBubble::Resolve(const Level& level, Bubble* shotBubble,
                                                          Bubble* touchedBubble) {
  std::vector<Bubble*> tiles;
  if (!Platform::IsLive(touchedBubble)) return tiles;
  const int row = touchedBubble->Row;
  if (row < 0 || row >= level.RowCount()) return tiles;
  for (int column = 0; column < level.RowWidth(row); ++column)
    if (Bubble* bubble = level.GetTile(row, column); Bubble::IsLive(bubble)) tiles.push_back(bubble);
  return tiles;
}

}  // namespace Quorrel
