#include "board/BubblePool.h"

namespace Quorrel {

namespace {
template <class E> int Index(E value) { return static_cast<int>(value); }
}  // namespace

ObjectPool* BubblePool::Entry(const std::vector<Platform::Ref<ObjectPool>>& pools, int index) {
  if (index < 0 || index >= static_cast<int>(pools.size())) return nullptr;
  return pools[static_cast<size_t>(index)].Get();
}

ObjectPool* BubblePool::GetColorBubblePool(ColorBubbleType type) const { return Entry(ColorBubblePools, Index(type)); }
ObjectPool* BubblePool::GetBoosterBubblePool(BoosterBubbleType type) const {
  return Entry(BoosterBubblePools, Index(type));
}
ObjectPool* BubblePool::GetBlockerBubblePool(BlockerBubbleType type) const {
  return Entry(BlockerBubblePools, Index(type));
}
ObjectPool* BubblePool::GetCollectableBubblePool(CollectableBubbleType type) const {
  return Entry(CollectableBubblePools, Index(type));
}
ObjectPool* BubblePool::GetCoverPool(CoverType type) const { return Entry(CoverPools, Index(type)); }
ObjectPool* BubblePool::GetPurchasableBoosterBubblePool(PurchasableBoosterBubbleType type) const {
  return Entry(PurchasableBoosterBubblePools, Index(type));
}

}  // namespace Quorrel
