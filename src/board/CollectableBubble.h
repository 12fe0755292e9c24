#pragma once
// CollectableBubble: a collectable (fish). The factory never places one on the board; the kind
// exists for shots and effects that name it.
#include "board/Bubble.h"
#include "board/LevelInfo.h"

namespace Quorrel {

class CollectableBubble : public Bubble {
 public:
  CollectableBubbleType Type = CollectableBubbleType::Fish;

  void ShowExplosionFx(FxPool* fxPool) override;
};

}  // namespace Quorrel
