#pragma once
// ScrollIndicator: a slim vertical bar beside a scroll view whose thumb shows which part of the
// content is in view — its length the visible share, its place the vertical normalized
// position. Put it on the track object (its rect is the thumb's travel) and Bind it; it follows
// the ScrollRect's value-changed notifications, so it moves only when the list does.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class RectTransform;
class ScrollRect;
}  // namespace Quorrel::Platform

namespace Quorrel {

class ScrollIndicator : public Platform::Component {
 public:
  // The thumb is re-anchored to the track's top edge; its width is left as it is.
  void Bind(Platform::ScrollRect& scroll, Platform::RectTransform& thumb);
  // Shortest thumb, as a share of the track, so a long list still shows a grip.
  float minThumbShare = 0.08f;

 private:
  void Refresh(float normalizedY);

  Platform::Ref<Platform::ScrollRect> scroll_;
  Platform::Ref<Platform::RectTransform> thumb_;
};

}  // namespace Quorrel
