#include "board/BlockerBubble.h"

#include "board/FxPool.h"
#include "platform/core/GameObject.h"

namespace Quorrel {

void BlockerBubble::ShowExplosionFx(FxPool* fxPool) {
  if (!fxPool) return;
  if (Platform::ObjectPool* pool = fxPool->GetBlockerBubbleParticlePool(Type))
    lastFx = pool->GetObject(transform().position());
}

}  // namespace Quorrel
