/*
 * Looks up the in-level screen by name once, when the component starts.
 */
#include "shooting/TopBound.h"

#include "platform/core/GameObject.h"
#include "services/GameStringConst.h"

namespace Quorrel {

void TopBound::Start() { gameScreen = Platform::GameObject::Find(GameStringConst::GameScreenObject); }

}  // namespace Quorrel
