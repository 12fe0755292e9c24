#pragma once
// RectMask2D: clips everything below this object to its rect, both drawing (DrawList::PushClip)
// and hit testing, so a scroll view's content outside its viewport is neither seen nor tapped.
// The clip is the screen-aligned box around the rect's world corners. Mask does the same and
// can hide its own graphic while it still clips and takes hits.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quorrel::Platform {

class RectMask2D : public Component {
 public:
  // The clip rectangle in world coordinates.
  Rect WorldClipRect();
};

class Mask final : public RectMask2D {
 public:
  bool showMaskGraphic = true;
};

}  // namespace Quorrel::Platform
