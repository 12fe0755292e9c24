#pragma once
// BlockerBubble: stone, iron, void (clone) and sticky bubbles. They never join colour groups but
// are members of islands like any other bubble.
#include "board/Bubble.h"
#include "board/LevelInfo.h"

namespace Quorrel {

class BlockerBubble : public Bubble {
 public:
  BlockerBubbleType Type = BlockerBubbleType::Stone;
};

}  // namespace Quorrel
