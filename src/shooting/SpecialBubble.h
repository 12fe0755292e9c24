#pragma once
// SpecialBubble: marks the special shots, the energy ball and (derived) the rocket. When one
// lands it blows up everything within two steps of its slot.
#include "shooting/ShootBubble.h"

namespace Quorrel {

class SpecialBubble : public ShootBubble {};

}  // namespace Quorrel
