#pragma once
// Covers: separate pooled objects attached to a coloured bubble as its child 1. BubbleCover marks
// a cover; IceCover has no behaviour of its own (the rules decide what ice does).
#include "platform/core/Component.h"

namespace Quorrel {

class BubbleCover : public Platform::Component {};

class IceCover : public BubbleCover {};

}  // namespace Quorrel
