#pragma once
// RandomBubble: a board booster that takes nothing with it.
#include "board/BoosterBubble.h"

namespace Quorrel {

class RandomBubble : public BoosterBubble {
 public:
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) override { return {}; }
};

}  // namespace Quorrel
