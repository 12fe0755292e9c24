#pragma once
// Covers: separate pooled objects attached to a coloured bubble as its child 1. BubbleCover marks
// a cover; IceCover has no behaviour of its own (the rules decide what ice does).
#include "platform/core/Component.h"

namespace Quorrel::Platform {
class Transform;
}

namespace Quorrel {

class BubbleCover : public Platform::Component {};

class IceCover : public BubbleCover {};

// Gives the cover a coloured bubble wears (its child 1, when it has one) back to the pool it came
// from; the board's bubbles and the launcher's shots both shed theirs this way.
void ReturnCover(Platform::Transform& bubble);

}  // namespace Quorrel
