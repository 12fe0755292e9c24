#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace Quorrel::Platform {

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::drivingCanvas() const {
  Canvas* canvas = canvas_.Get();
  return canvas && !parentRect() ? canvas : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 s = drivingCanvas() ? drivingCanvas()->rootSize()
                              : Vector2{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                                        parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Vector2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
  Vector2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
  return {Mathf::Lerp(lo.x, hi.x, pivot_.x), Mathf::Lerp(lo.y, hi.y, pivot_.y)};
}

void RectTransform::AdoptTransformMoves() {
  Vector3 local = transform().localPosition();
  Vector2 now{local.x, local.y};
  if (!placed_) {
    anchoredPosition_ = now - AnchorReference(ParentRect());
    placed_ = true;
  } else if (now != written_) {
    anchoredPosition_ += now - written_;
  }
  written_ = now;
}

void RectTransform::LayoutWith(const Rect& parent) {
  laidOut_ = RectIn(parent);
  if (Canvas* canvas = drivingCanvas()) {
    canvas->PlaceRoot();
    return;
  }
  AdoptTransformMoves();
  Vector2 target = AnchorReference(parent) + anchoredPosition_;
  if (target != written_) {
    Vector3 local = transform().localPosition();
    transform().SetLocalPosition({target.x, target.y, local.z});
    written_ = target;
  }
}

void RectTransform::Layout() {
  if (RectTransform* parent = parentRect()) parent->Layout();
  LayoutWith(ParentRect());
}

Vector2 RectTransform::anchoredPosition() {
  if (!drivingCanvas()) AdoptTransformMoves();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  AdoptTransformMoves();
  anchoredPosition_ = v;
  Layout();
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  AdoptTransformMoves();
  anchorMin_ = min;
  anchorMax_ = max;
  Layout();
}

void RectTransform::SetPivot(Vector2 v) {
  AdoptTransformMoves();
  pivot_ = v;
  Layout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  AdoptTransformMoves();
  sizeDelta_ = v;
  Layout();
}

Vector2 RectTransform::offsetMin() {
  Vector2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() {
  Vector2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 max = offsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
  Layout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
  Layout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  AdoptTransformMoves();
  Rect parent = ParentRect();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = value - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = value - parent.height * (anchorMax_.y - anchorMin_.y);
  Layout();
}

void RectTransform::Stretch() {
  AdoptTransformMoves();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Layout();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
  Layout();
  GetLocalCorners(corners);
  const Matrix2D& m = transform().LocalToWorld();
  float z = transform().position().z;
  for (int i = 0; i < 4; ++i) {
    Vector2 w = m.MultiplyPoint({corners[i].x, corners[i].y});
    corners[i] = {w.x, w.y, z};
  }
}

Vector2 RectTransform::WorldToLocal(Vector2 world) {
  Layout();
  return transform().InverseTransformPoint(world);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) { return rect().Contains(WorldToLocal(world)); }

}  // namespace Quorrel::Platform
