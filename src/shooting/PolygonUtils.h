#pragma once
// PolygonUtils: point-in-rectangle by cross products, for UI rectangles that may be turned.
#include "platform/core/Math.h"

namespace Quorrel {

class PolygonUtils {
 public:
  // `corners` in the order RectTransform::GetWorldCorners reports them: bottom-left, top-left,
  // top-right, bottom-right. A point on an edge counts as outside.
  static bool IsPointInRectangle(Platform::Vector2 point, const Platform::Vector3 corners[4]);
};

}  // namespace Quorrel
