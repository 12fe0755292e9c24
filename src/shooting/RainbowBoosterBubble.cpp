/*
 * Resolves a rainbow hit by looking up the touched bubble's own matches; the shot bubble is
 * ignored and nothing is recoloured.
 */
#include "shooting/RainbowBoosterBubble.h"

#include "board/ColorBubble.h"
#include "board/LevelUtils.h"

namespace Quorrel {

std::vector<Bubble*> RainbowBoosterBubble::Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) {
  std::vector<Bubble*> tiles;
  // Liveness is checked first because a dynamic_cast needs an object that still exists.
  auto* colorBubble = Platform::IsLive(touchedBubble) ? dynamic_cast<ColorBubble*>(touchedBubble) : nullptr;
  if (colorBubble) {
    const std::vector<ColorBubble*> group = LevelUtils::GetMatches(level, *colorBubble);
    tiles.assign(group.begin(), group.end());
  }
  tiles.push_back(this);
  return tiles;
}

}  // namespace Quorrel
