#pragma once
// BlockerBubble: stone, iron, void (clone) and sticky bubbles. They never join colour groups but
// are members of islands like any other bubble. Iron cannot be destroyed by an explosion; it
// leaves the board only by falling.
#include "board/Bubble.h"
#include "board/LevelInfo.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class GameObject;
}

namespace Quorrel {

class BlockerBubble : public Bubble {
 public:
  BlockerBubble() : Bubble(BubbleKind::Blocker) {}

  BlockerBubbleType Type = BlockerBubbleType::Stone;
  // The last destruction effect this blocker placed; written by ShowExplosionFx.
  Platform::Ref<Platform::GameObject> lastFx;

  bool CanBeDestroyed() const override { return Type != BlockerBubbleType::IronBubble; }
  void ShowExplosionFx(FxPool* fxPool) override;
};

// The bubble as a blocker, or null (also for null): what dynamic_cast answers, cheaply.
inline BlockerBubble* AsBlocker(Bubble* bubble) {
  return bubble && bubble->kind() == BubbleKind::Blocker ? static_cast<BlockerBubble*>(bubble) : nullptr;
}
inline const BlockerBubble* AsBlocker(const Bubble* bubble) {
  return bubble && bubble->kind() == BubbleKind::Blocker ? static_cast<const BlockerBubble*>(bubble) : nullptr;
}

}  // namespace Quorrel
