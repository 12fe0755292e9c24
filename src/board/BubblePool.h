#pragma once
// BubblePool: the pools of every board bubble, cover and launcher bubble, each list indexed by
// the numeric value of its enumeration. Lives on the pool object of the in-level scene; the
// pools themselves are its children (see BubbleTemplates::CreateBubblePool).
#include <vector>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"

namespace Quorrel {

class BubblePool : public Platform::Component {
 public:
  std::vector<Platform::Ref<Platform::ObjectPool>> ColorBubblePools;               // by ColorBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> BoosterBubblePools;             // by BoosterBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> BlockerBubblePools;             // by BlockerBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> CollectableBubblePools;         // by CollectableBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> CoverPools;                     // by CoverType; 0 unused
  std::vector<Platform::Ref<Platform::ObjectPool>> PurchasableBoosterBubblePools;  // by PurchasableBoosterBubbleType
  Platform::Ref<Platform::ObjectPool> EnergyBubblePool;                            // energy-ball shots
  Platform::Ref<Platform::ObjectPool> rocketBubblePool;                            // rocket shots
  Platform::Ref<Platform::ObjectPool> starPool;                                    // flying stars
  Platform::Ref<Platform::ObjectPool> shootColorPool;                              // launcher colour bubbles

  // The entry at the enumeration's value; null when the list has no such entry.
  Platform::ObjectPool* GetColorBubblePool(ColorBubbleType type) const;
  Platform::ObjectPool* GetBoosterBubblePool(BoosterBubbleType type) const;
  Platform::ObjectPool* GetBlockerBubblePool(BlockerBubbleType type) const;
  Platform::ObjectPool* GetCollectableBubblePool(CollectableBubbleType type) const;
  Platform::ObjectPool* GetCoverPool(CoverType type) const;
  Platform::ObjectPool* GetPurchasableBoosterBubblePool(PurchasableBoosterBubbleType type) const;

  // A launcher colour bubble of `type` from shootColorPool, typed before it is activated; null
  // without the pool or its template.
  Platform::GameObject* GetShootColorBubble(ColorBubbleType type) const;

  // Collider radius for every new bubble instance of every bubble pool; the in-level screen sets
  // it to half the measured bubble width before the pools fill. 0 (not measured) keeps the
  // template's radius.
  static inline float BubbleRadius = 0;
  // The hook bubble pools run on each new instance: a Bubble's collider takes BubbleRadius.
  static void FitBubbleCollider(Platform::GameObject& instance);

  // The entry `index` of a pool list, or null outside it.
  static Platform::ObjectPool* Entry(const std::vector<Platform::Ref<Platform::ObjectPool>>& pools, int index);
};

}  // namespace Quorrel
