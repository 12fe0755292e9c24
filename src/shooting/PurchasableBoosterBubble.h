#pragma once
// PurchasableBoosterBubble: a bought booster fired from the launcher; what it does on landing is
// its BoughtBooster side.
#include <vector>

#include "board/BoughtBooster.h"
#include "board/LevelInfo.h"
#include "shooting/ShootBubble.h"

namespace Quorrel {

class PurchasableBoosterBubble : public ShootBubble, public BoughtBooster {
 public:
  PurchasableBoosterBubble() : ShootBubble(BubbleKind::BoughtBooster) {}

  PurchasableBoosterBubbleType Type = PurchasableBoosterBubbleType::HorizontalBomb;
};

}  // namespace Quorrel
