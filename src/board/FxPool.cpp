/*
 * Finds the particle pool for a bubble or cover kind by using its enum value as a position in the
 * matching list. All five getters share BubblePool::Entry for the lookup, so each list must keep
 * the order of its enum, and callers must be ready for null.
 */
#include "board/FxPool.h"

#include "board/BubblePool.h"

namespace Quorrel {

namespace {
template <class E> int Index(E value) { return static_cast<int>(value); }
}  // namespace

Platform::ObjectPool* FxPool::GetColorBubbleParticlePool(ColorBubbleType type) const {
  return BubblePool::Entry(ColorBubbleParticlePools, Index(type));
}
Platform::ObjectPool* FxPool::GetBlockerBubbleParticlePool(BlockerBubbleType type) const {
  return BubblePool::Entry(BlockerBubbleParticlePools, Index(type));
}
Platform::ObjectPool* FxPool::GetBoosterBubbleParticlePool(BoosterBubbleType type) const {
  return BubblePool::Entry(BoosterBubbleParticlePools, Index(type));
}
Platform::ObjectPool* FxPool::GetCollectableBubbleParticlePool(CollectableBubbleType type) const {
  return BubblePool::Entry(CollectableBubbleParticlePools, Index(type));
}
Platform::ObjectPool* FxPool::GetCoverParticlePool(CoverType type) const {
  return BubblePool::Entry(CoverParticlePools, Index(type));
}

}  // namespace Quorrel
