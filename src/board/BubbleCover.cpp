#include "board/BubbleCover.h"

#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"

namespace Quorrel {

void ReturnCover(Platform::Transform& bubble) {
  if (bubble.childCount() < 2) return;
  if (auto* pooled = bubble.GetChild(1)->gameObject().GetComponent<Platform::PooledObject>()) pooled->ReturnToPool();
}

}  // namespace Quorrel
