#pragma once
// BombBubble: goes off with every bubble next to it.
#include "board/BoosterBubble.h"

namespace Quorrel {

class BombBubble : public BoosterBubble {
 public:
  // Its occupied neighbours in the fixed neighbour order, then the bomb itself.
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) override;
};

}  // namespace Quorrel
