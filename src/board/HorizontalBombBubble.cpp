/*
 * Gathers the bomb's targets from its own Row; a row outside the level gives an empty list, and
 * shotBubble plays no part.
 */
#include "board/HorizontalBombBubble.h"

#include "board/Level.h"

namespace Quorrel {

std::vector<Bubble*> HorizontalBombBubble::Resolve(const Level& level, Bubble* shotBubble) {
  std::vector<Bubble*> tiles;
  if (Row < 0 || Row >= level.RowCount()) return tiles;
  for (int column = 0; column < level.RowWidth(Row); ++column)
    if (Bubble* bubble = level.GetTile(Row, column); Bubble::IsLive(bubble)) tiles.push_back(bubble);
  return tiles;
}

}  // namespace Quorrel
