#pragma once
// ItemGroup: one row of the level map, six level buttons from minLevel on. A negative minLevel
// marks a row that shows no buttons (the ground under level 1).
#include <cstdint>

namespace Quorrel {

struct ItemGroup {
  int32_t minLevel = 0;
};

}  // namespace Quorrel
