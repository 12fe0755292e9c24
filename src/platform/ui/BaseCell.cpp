/*
 * Converts between a cell's edges and its rect's anchored position, pivot and size. Left and
 * Bottom do the arithmetic, and the opposite edges add or subtract the current size. Because each
 * edge depends on the size at the moment of the call, a caller sets the size first and the edge
 * after it.
 */
#include "platform/ui/BaseCell.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel::Platform {

RectTransform& CellView::rect() { return RectTransform::Of(gameObject()); }

float CellView::Width() {
  RectTransform& r = rect();
  // On the axis the cell is anchored to a line, its size is its own; stretched, it follows the list.
  return r.anchorMin().x == r.anchorMax().x ? r.sizeDelta().x : r.rect().width;
}

float CellView::Height() {
  RectTransform& r = rect();
  return r.anchorMin().y == r.anchorMax().y ? r.sizeDelta().y : r.rect().height;
}

void CellView::SetWidth(float width) { rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width); }
void CellView::SetHeight(float height) { rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height); }

float CellView::Left() {
  RectTransform& r = rect();
  return r.anchoredPosition().x - r.pivot().x * Width();
}

float CellView::Right() { return Left() + Width(); }

float CellView::Bottom() {
  RectTransform& r = rect();
  return r.anchoredPosition().y - r.pivot().y * Height();
}

float CellView::Top() { return Bottom() + Height(); }

// Inverts Left(): with pivot 0.5 and width 100, a left edge of 20 puts the anchored position at 20
// + 50 = 70.
void CellView::SetLeft(float value) {
  RectTransform& r = rect();
  r.SetAnchoredPosition({value + r.pivot().x * Width(), r.anchoredPosition().y});
}

void CellView::SetRight(float value) { SetLeft(value - Width()); }

void CellView::SetBottom(float value) {
  RectTransform& r = rect();
  r.SetAnchoredPosition({r.anchoredPosition().x, value + r.pivot().y * Height()});
}

void CellView::SetTop(float value) { SetBottom(value - Height()); }

void CellView::SetAnchors(Vector2 min, Vector2 max) { rect().SetAnchors(min, max); }

// Only the x anchors are spread to 0 and 1; the y anchors are passed through, so Height() keeps
// its meaning. The right inset is negated because offsetMax counts from the far anchor: 10 is
// stored as -10.
void CellView::SetOffsetHorizontal(float left, float right) {
  RectTransform& r = rect();
  r.SetAnchors({0, r.anchorMin().y}, {1, r.anchorMax().y});
  r.SetOffsetMin({left, r.offsetMin().y});
  r.SetOffsetMax({-right, r.offsetMax().y});
}

void CellView::SetOffsetVertical(float top, float bottom) {
  RectTransform& r = rect();
  r.SetAnchors({r.anchorMin().x, 0}, {r.anchorMax().x, 1});
  r.SetOffsetMin({r.offsetMin().x, bottom});
  r.SetOffsetMax({r.offsetMax().x, -top});
}

}  // namespace Quorrel::Platform
