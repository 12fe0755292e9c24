#include "board/FxPool.h"

#include "board/BubblePool.h"

namespace Quorrel {

namespace {
template <class E> int Index(E value) { return static_cast<int>(value); }
}  // namespace

ObjectPool* FxPool::GetColorBubbleParticlePool(ColorBubbleType type) const {
  return BubblePool::Entry(ColorBubbleParticlePools, Index(type));
}
ObjectPool* FxPool::GetBlockerBubbleParticlePool(BlockerBubbleType type) const {
  return BubblePool::Entry(BlockerBubbleParticlePools, Index(type));
}
ObjectPool* FxPool::GetBoosterBubbleParticlePool(BoosterBubbleType type) const {
  return BubblePool::Entry(BoosterBubbleParticlePools, Index(type));
}
ObjectPool* FxPool::GetCollectableBubbleParticlePool(CollectableBubbleType type) const {
  return BubblePool::Entry(CollectableBubbleParticlePools, Index(type));
}
ObjectPool* FxPool::GetCoverParticlePool(CoverType type) const {
  return BubblePool::Entry(CoverParticlePools, Index(type));
}

}  // namespace Quorrel
