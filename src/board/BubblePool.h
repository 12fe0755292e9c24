#pragma once
// BubblePool: the pools of every board bubble, cover and launcher bubble, each list indexed by
// the numeric value of its enumeration. Lives on the pool object of the in-level scene; the
// pools themselves are its children (see BubbleTemplates::CreateBubblePool).
#include <vector>

#include "board/LevelInfo.h"
#include "board/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel {

class BubblePool : public Platform::Component {
 public:
  std::vector<Platform::Ref<ObjectPool>> ColorBubblePools;               // by ColorBubbleType
  std::vector<Platform::Ref<ObjectPool>> BoosterBubblePools;             // by BoosterBubbleType
  std::vector<Platform::Ref<ObjectPool>> BlockerBubblePools;             // by BlockerBubbleType
  std::vector<Platform::Ref<ObjectPool>> CollectableBubblePools;         // by CollectableBubbleType
  std::vector<Platform::Ref<ObjectPool>> CoverPools;                     // by CoverType; 0 unused
  std::vector<Platform::Ref<ObjectPool>> PurchasableBoosterBubblePools;  // by PurchasableBoosterBubbleType
  Platform::Ref<ObjectPool> EnergyBubblePool;  // energy-ball shots
  Platform::Ref<ObjectPool> rocketBubblePool;  // rocket shots
  Platform::Ref<ObjectPool> starPool;          // flying stars
  Platform::Ref<ObjectPool> shootColorPool;    // launcher colour bubbles

  // The entry at the enumeration's value; null when the list has no such entry.
  ObjectPool* GetColorBubblePool(ColorBubbleType type) const;
  ObjectPool* GetBoosterBubblePool(BoosterBubbleType type) const;
  ObjectPool* GetBlockerBubblePool(BlockerBubbleType type) const;
  ObjectPool* GetCollectableBubblePool(CollectableBubbleType type) const;
  ObjectPool* GetCoverPool(CoverType type) const;
  ObjectPool* GetPurchasableBoosterBubblePool(PurchasableBoosterBubbleType type) const;

  // The entry `index` of a pool list, or null outside it.
  static ObjectPool* Entry(const std::vector<Platform::Ref<ObjectPool>>& pools, int index);
};

}  // namespace Quorrel
