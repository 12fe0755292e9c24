#pragma once
// Bubble: everything that can sit in a board slot or leave the launcher. This base carries what
// the grid and its searches need; the kinds (ColorBubble, BlockerBubble, …) derive from it.
#include <cstdint>

#include "platform/core/Component.h"

namespace Quorrel {

class Bubble : public Platform::Component {
 public:
  // The slot the bubble occupies; kept in step with Level::Tiles by whoever places or moves it.
  int32_t Row = 0;
  int32_t Column = 0;

  // Not destroyed and active: a bubble handed back to its pool is inactive and no longer counts.
  static bool IsLive(const Bubble* bubble);
};

}  // namespace Quorrel
