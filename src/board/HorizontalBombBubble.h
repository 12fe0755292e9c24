#pragma once
// HorizontalBombBubble: the line bomb, which clears its own row.
#include "board/BoosterBubble.h"

namespace Quorrel {

class HorizontalBombBubble : public BoosterBubble {
 public:
  // Every live bubble of the bomb's row, left to right; the bomb is one of them.
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) override;
};

}  // namespace Quorrel
