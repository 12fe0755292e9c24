#include "board/BoosterBubble.h"

#include "board/FxPool.h"
#include "platform/core/GameObject.h"

namespace Quorrel {

void BoosterBubble::ShowExplosionFx(FxPool* fxPool) {
  if (!fxPool) return;
  if (Platform::ObjectPool* pool = fxPool->GetBoosterBubbleParticlePool(Type)) pool->GetObject(transform().position());
}

}  // namespace Quorrel
