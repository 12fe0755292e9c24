#pragma once
// MapLayout: the level map's screen layout in canvas units of the 1080-wide reference layout.
#include "progression/MapPath.h"

namespace Quorrel::MapLayout {

inline constexpr float kRowHeight = MapPath::kRowHeight;
inline constexpr float kButtonSize = 164;
inline constexpr float kTopBarHeight = 180;
inline constexpr float kBottomBarHeight = 290;
// Rows kept alive beyond the window, so the rows under the bars are drawn too.
inline constexpr float kActivePadding = 320;

}  // namespace Quorrel::MapLayout
