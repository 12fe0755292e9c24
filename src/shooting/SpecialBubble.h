#pragma once
// SpecialBubble: marks the special shots, the energy ball and (derived) the rocket. When one
// lands it blows up everything within two steps of its slot.
#include "shooting/ShootBubble.h"

namespace Quorrel {

class SpecialBubble : public ShootBubble {
 public:
  SpecialBubble() : ShootBubble(BubbleKind::SpecialShot) {}

 protected:
  explicit SpecialBubble(BubbleKind kind) : ShootBubble(kind) {}
};

}  // namespace Quorrel
