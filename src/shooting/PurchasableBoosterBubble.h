#pragma once
// PurchasableBoosterBubble: a bought booster fired from the launcher. It stays on the board where
// it lands and takes its Resolve list with it.
#include <vector>

#include "board/LevelInfo.h"
#include "shooting/ShootBubble.h"

namespace Quorrel {

class Level;

class PurchasableBoosterBubble : public ShootBubble {
 public:
  PurchasableBoosterBubbleType Type = PurchasableBoosterBubbleType::HorizontalBomb;

  // The bubbles the booster takes with it. `shotBubble` is the booster itself, in its landing
  // slot; `touchedBubble` the board bubble it touched (may be null).
  virtual std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) = 0;
};

}  // namespace Quorrel
