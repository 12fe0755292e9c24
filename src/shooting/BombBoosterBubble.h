#pragma once
// BombBoosterBubble: the bought bomb; goes off with every bubble next to its landing slot.
#include "shooting/PurchasableBoosterBubble.h"

namespace Quorrel {

class BombBoosterBubble : public PurchasableBoosterBubble {
 public:
  // Its occupied neighbours in the fixed neighbour order, then the bomb itself.
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
};

}  // namespace Quorrel
