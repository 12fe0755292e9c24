#include "shooting/TopBound.h"

#include "platform/core/GameObject.h"
#include "shooting/ShootingTags.h"

namespace Quorrel {

void TopBound::Start() { gameScreen = Platform::GameObject::Find(ShootingTags::GameScreenObject); }

}  // namespace Quorrel
