#pragma once
// GraphicRaycaster: the graphics of one canvas under a screen point, topmost first (the reverse
// of drawing order). A graphic counts when it is enabled on an active object, has raycastTarget
// set, is not below a canvas group with blocksRaycasts off, lies inside every mask above it,
// contains the point in its (possibly rotated or scaled) rect, and passes its hit filters.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace Quorrel::Platform {

class Canvas;

class GraphicRaycaster {
 public:
  // Appends the hits of `canvas` (and of nested canvases it draws) to `out`, topmost first.
  static void Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& out);
};

}  // namespace Quorrel::Platform
