#pragma once
// HorizontalBombBoosterBubble: the bought line bomb; clears the row of the bubble it touched.
#include "shooting/PurchasableBoosterBubble.h"

namespace Quorrel {

class HorizontalBombBoosterBubble : public PurchasableBoosterBubble {
 public:
  // Every live bubble of the touched bubble's row, left to right; nothing without a touched bubble.
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
  bool IsLineBomb() const override { return true; }
};

}  // namespace Quorrel
