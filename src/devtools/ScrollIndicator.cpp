/*
 * Sizes and places a scroll thumb from the heights of the track, the viewport and the content,
 * once on binding and again whenever the scroll view reports a new position.
 */
#include "devtools/ScrollIndicator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Quorrel {

using namespace Platform;

void ScrollIndicator::Bind(ScrollRect& scroll, RectTransform& thumb) {
  scroll_.Reset(&scroll);
  thumb_.Reset(&thumb);
  thumb.SetAnchors({0.5f, 1}, {0.5f, 1});
  thumb.SetPivot({0.5f, 1});
  // The listener captures a Ref instead of `this`, so a notification that comes after the
  // indicator is destroyed does nothing.
  Ref<ScrollIndicator> self(this);
  scroll.onValueChanged.AddListener([self](Vector2 position) {
    if (ScrollIndicator* indicator = self.Get()) indicator->Refresh(position.y);
  });
  Refresh(scroll.verticalNormalizedPosition());
}

void ScrollIndicator::Refresh(float normalizedY) {
  ScrollRect* scroll = scroll_.Get();
  RectTransform* thumb = thumb_.Get();
  RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!thumb || !content) return;
  const float track = RectTransform::Of(gameObject()).rect().height;
  const float view = scroll->viewport().rect().height;
  const float total = std::max(content->rect().height, view);
  // With a 200-high track, a 300-high view and 1200 of content, share is 0.25 and length 50; at
  // position 0.5 the thumb then hangs 75 below the top.
  const float share = total > 0 ? std::clamp(view / total, minThumbShare, 1.0f) : 1.0f;
  const float length = track * share;
  // 1 is the top of the content: the thumb at the track's top.
  const float travel = (1.0f - std::clamp(normalizedY, 0.0f, 1.0f)) * (track - length);
  thumb->SetSizeDelta({thumb->sizeDelta().x, length});
  thumb->SetAnchoredPosition({0, -travel});
}

}  // namespace Quorrel
