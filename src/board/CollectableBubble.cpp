/*
 * Starts the burst for the bubble's type at its position, and does nothing without an effect pool.
 */
#include "board/CollectableBubble.h"

#include "board/FxPool.h"
#include "platform/core/GameObject.h"

namespace Quorrel {

void CollectableBubble::ShowExplosionFx(FxPool* fxPool) {
  if (!fxPool) return;
  if (Platform::ObjectPool* pool = fxPool->GetCollectableBubbleParticlePool(Type))
    pool->GetObject(transform().position());
}

}  // namespace Quorrel
