#include "board/BombBubble.h"

#include "board/LevelUtils.h"

namespace Quorrel {

std::vector<Bubble*> BombBubble::Resolve(const Level& level, Bubble* shotBubble) {
  std::vector<Bubble*> tiles = LevelUtils::GetNeighbours(level, *this);
  tiles.push_back(this);
  return tiles;
}

}  // namespace Quorrel
