/*
 * Picks the bubbles the bomb takes with it from its own slot; the shot and touched bubbles are
 * ignored.
 */
#include "shooting/BombBoosterBubble.h"

#include "board/LevelUtils.h"

namespace Quorrel {

std::vector<Bubble*> BombBoosterBubble::Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) {
  std::vector<Bubble*> tiles = LevelUtils::GetNeighbours(level, *this);
  tiles.push_back(this);
  return tiles;
}

}  // namespace Quorrel
