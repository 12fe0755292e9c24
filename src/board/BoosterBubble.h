#pragma once
// BoosterBubble: a board booster (bomb, line bomb, colour bomb, random). When it goes off it
// takes the bubbles of its Resolve list with it; the rules destroy that list.
#include <vector>

#include "board/Bubble.h"
#include "board/LevelInfo.h"

namespace Quorrel {

class Level;

class BoosterBubble : public Bubble {
 public:
  BoosterBubble() : Bubble(BubbleKind::Booster) {}

  BoosterBubbleType Type = BoosterBubbleType::Bomb;

  void ShowExplosionFx(FxPool* fxPool) override;

  // The bubbles this booster takes with it; `shotBubble` is the bubble that set it off (the
  // landed bubble, or the last fired one in a chain) and may be null.
  virtual std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) = 0;
};

// The bubble as a board booster, or null (also for null): what dynamic_cast answers, cheaply.
inline BoosterBubble* AsBooster(Bubble* bubble) {
  return bubble && bubble->kind() == BubbleKind::Booster ? static_cast<BoosterBubble*>(bubble) : nullptr;
}

}  // namespace Quorrel
