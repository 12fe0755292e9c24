#pragma once
// RainbowBoosterBubble: the bought rainbow; takes on the colour of the bubble it touched.
#include "shooting/PurchasableBoosterBubble.h"

namespace Quorrel {

class RainbowBoosterBubble : public PurchasableBoosterBubble {
 public:
  // The touched bubble's colour group when it is coloured, then the rainbow itself; otherwise
  // just the rainbow.
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
};

}  // namespace Quorrel
