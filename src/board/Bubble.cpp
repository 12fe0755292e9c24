#include "board/Bubble.h"

#include "platform/core/GameObject.h"

namespace Quorrel {

bool Bubble::IsLive(const Bubble* bubble) {
  return bubble && bubble->IsAlive() && bubble->gameObject().activeInHierarchy();
}

}  // namespace Quorrel
