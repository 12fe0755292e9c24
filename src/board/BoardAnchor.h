#pragma once
// BoardAnchor: where the board stands vertically. PivotY is the world y of the screen point at
// BottomPivotHeight of the screen's pixel height (the in-level screen measures it on the main
// camera); ScrolledHeight is how far board scrolling has moved the board this level, kept in the
// store under "scrolled_height" so a slot position is right on the scrolled board.
#include <string_view>

#include "services/GameStringConst.h"

namespace Quorrel {

struct BoardAnchor {
  float PivotY = 0;
  float ScrolledHeight = 0;

  static constexpr std::string_view ScrolledHeightKey = GameStringConst::ScrolledHeight;

  // The anchor now: the given pivot with the stored scroll offset (0 when absent).
  static BoardAnchor Current(float pivotY);
};

}  // namespace Quorrel
