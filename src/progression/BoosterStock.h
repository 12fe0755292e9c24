#pragma once
// BoosterStock: boosters given as rewards, added to the stored stock of their kind.
#include "board/LevelInfo.h"

namespace Quorrel {

class BoosterStock {
 public:
  // "num_boosters_{kind}" += amount (an absent key counts as 0).
  static void Grant(PurchasableBoosterBubbleType kind, int amount);
};

}  // namespace Quorrel
