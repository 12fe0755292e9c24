/*
 * Finds the pool that matches an enumeration value and takes typed launcher bubbles from one
 * shared pool. The per-kind getters turn their value into an index and go through Entry, so a
 * single range check covers them. GetShootColorBubble instead draws on one pool for every colour
 * and types the instance on the way out, while FitBubbleCollider sizes new instances from the
 * shared BubbleRadius.
 */
#include "board/BubblePool.h"

#include "board/Bubble.h"
#include "board/LauncherBubble.h"
#include "platform/physics/CircleCollider2D.h"

namespace Quorrel {

namespace {
template <class E> int Index(E value) { return static_cast<int>(value); }
}  // namespace

Platform::ObjectPool* BubblePool::Entry(const std::vector<Platform::Ref<Platform::ObjectPool>>& pools, int index) {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // index. An entry inside the range can itself be null, as entry 0 of the cover list is.
  if (index < 0 || index >= static_cast<int>(pools.size())) return nullptr;
  return pools[static_cast<size_t>(index)].Get();
}

Platform::GameObject* BubblePool::GetShootColorBubble(ColorBubbleType type) const {
  Platform::ObjectPool* pool = shootColorPool.Get();
  if (!pool) return nullptr;
  // An instance without a LauncherBubble is still handed out, only without a type.
  return pool->GetObject([type](Platform::GameObject& instance) {
    if (auto* shot = instance.GetComponent<LauncherBubble>()) shot->SetType(type);
  });
}

void BubblePool::FitBubbleCollider(Platform::GameObject& instance) {
  // Until the screen has measured the bubble, the template's own radius stands.
  if (BubbleRadius > 0 && instance.GetComponent<Bubble>())
    if (auto* collider = instance.GetComponent<Platform::CircleCollider2D>()) collider->SetRadius(BubbleRadius);
}

Platform::ObjectPool* BubblePool::GetColorBubblePool(ColorBubbleType type) const {
  return Entry(ColorBubblePools, Index(type));
}
Platform::ObjectPool* BubblePool::GetBoosterBubblePool(BoosterBubbleType type) const {
  return Entry(BoosterBubblePools, Index(type));
}
Platform::ObjectPool* BubblePool::GetBlockerBubblePool(BlockerBubbleType type) const {
  return Entry(BlockerBubblePools, Index(type));
}
Platform::ObjectPool* BubblePool::GetCollectableBubblePool(CollectableBubbleType type) const {
  return Entry(CollectableBubblePools, Index(type));
}
Platform::ObjectPool* BubblePool::GetCoverPool(CoverType type) const { return Entry(CoverPools, Index(type)); }
Platform::ObjectPool* BubblePool::GetPurchasableBoosterBubblePool(PurchasableBoosterBubbleType type) const {
  return Entry(PurchasableBoosterBubblePools, Index(type));
}

}  // namespace Quorrel
