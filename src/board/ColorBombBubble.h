#pragma once
// ColorBombBubble: takes a few bubbles of the triggering bubble's colour, preferring those near
// the bottom of the board.
#include "board/BoosterBubble.h"

namespace Quorrel {

class ColorBubble;

class ColorBombBubble : public BoosterBubble {
 public:
  // The random pick for the colour of `shotBubble` when its object carries a ColorBubble;
  // otherwise nothing.
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) override;

  // Three to five visible bubbles of colorBubble's colour from the ten rows counted up from the
  // ground (the lowest occupied row, not counting colorBubble). The rows are taken three at a
  // time into three buckets, and the pick cycles through the buckets so that each bucket gives
  // at most one bubble per round, nearest rows first; fewer candidates than the target count
  // means every candidate.
  static std::vector<Bubble*> GetRandomDestroyBubble(const Level& level, const ColorBubble& colorBubble);
};

}  // namespace Quorrel
