#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance past the content's end: the further out, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0)) return 0;
  float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` that reaches it in about `smoothTime` seconds.
float SpringTo(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (next > target)) {
    next = target;
    speed = 0;
  }
  return next;
}

constexpr float kRestSpeed = 1.0f;     // content units per second
constexpr float kRestOffset = 0.05f;   // an overshoot this small snaps home

}  // namespace

RectTransform& ScrollRect::viewport() {
  if (RectTransform* v = viewport_.Get()) return *v;
  return RectTransform::Of(gameObject());
}

void ScrollRect::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (!dragging_ && velocity_ != Vector2{}) StartGlide();
}

void ScrollRect::StopMovement() {
  if (glide_) StopCoroutine(glide_);
  glide_ = {};
  gliding_ = false;
  velocity_ = {};
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
  viewport().Layout();
  Rect r = viewport().rect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
  RectTransform* c = content_.Get();
  if (!c) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  RectTransform& view = viewport();
  Vector2 lo = view.WorldToLocal(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    Vector2 p = view.WorldToLocal(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
  Vector2 viewSize = ViewBounds().size();
  Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(viewSize, axis) - At(size, axis);
    if (excess > 0) {
      At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(viewSize, axis);
    }
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !content_) return offset;
  Bounds view = ViewBounds(), c = ContentBounds();
  c.min += delta;
  c.max += delta;
  if (horizontal) {
    if (c.min.x > view.min.x)
      offset.x = view.min.x - c.min.x;
    else if (c.max.x < view.max.x)
      offset.x = view.max.x - c.max.x;
  }
  if (vertical) {
    if (c.max.y < view.max.y)
      offset.y = view.max.y - c.max.y;
    else if (c.min.y > view.min.y)
      offset.y = view.min.y - c.min.y;
  }
  return offset;
}

Vector2 ScrollRect::ViewToContentSpace(Vector2 v) {
  Vector2 world = viewport().transform().LocalToWorld().MultiplyVector(v);
  RectTransform* c = content_.Get();
  Transform* parent = c ? c->transform().parent() : nullptr;
  return parent ? parent->LocalToWorld().Inverse().MultiplyVector(world) : world;
}

Vector2 ScrollRect::ContentToViewSpace(Vector2 v) {
  RectTransform* c = content_.Get();
  Transform* parent = c ? c->transform().parent() : nullptr;
  Vector2 world = parent ? parent->LocalToWorld().MultiplyVector(v) : v;
  return viewport().transform().LocalToWorld().Inverse().MultiplyVector(world);
}

bool ScrollRect::LocalCursor(Vector2 screen, Vector2& local) {
  RectTransform* c = content_.Get();
  if (!c) return false;
  Vector2 world = CanvasUtils::ScreenToWorldPoint(screen);
  Transform* parent = c->transform().parent();
  if (!parent) {
    local = world;
    return true;
  }
  const Matrix2D& m = parent->LocalToWorld();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  local = m.Inverse().MultiplyPoint(world);
  return true;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) {
  Bounds view = ViewBounds(), c = ContentBounds();
  float contentSize = At(c.size(), axis), viewSize = At(view.size(), axis);
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
    return At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
  return (At(view.min, axis) - At(c.min, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c) return;
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = At(content.size(), axis) - At(view.size(), axis);
  float wantedMin = At(view.min, axis) - value * hidden;
  Vector2 move;
  At(move, axis) = wantedMin - At(content.min, axis);
  Vector2 step = ViewToContentSpace(move);
  if (std::fabs(At(step, axis)) <= 0.01f) return;
  c->SetAnchoredPosition(c->anchoredPosition() + step);
  At(velocity_, axis) = 0;
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedOnAxis(value.x, 0);
  SetNormalizedOnAxis(value.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  // A finger on a gliding list stops it.
  StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != 0 || !isActiveAndEnabled() || !content_) return;
  if (glide_) StopCoroutine(glide_);
  glide_ = {};
  gliding_ = false;
  if (!LocalCursor(eventData.pressPosition, pointerStartCursor_)) return;
  contentStartPosition_ = content_->anchoredPosition();
  // Measured from where the press began, so the content stays under the finger once the
  // drag threshold is passed.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* c = content_.Get();
  if (!dragging_ || eventData.button != 0 || !c) return;
  Vector2 cursor;
  if (!LocalCursor(eventData.position, cursor)) return;
  Vector2 position = contentStartPosition_ + (cursor - pointerStartCursor_);
  Vector2 offsetView = CalculateOffset(ContentToViewSpace(position - c->anchoredPosition()));
  Vector2 offset = ViewToContentSpace(offsetView);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vector2 viewSize = ViewToContentSpace(ViewBounds().size());
    for (int axis = 0; axis < 2; ++axis)
      if (At(offsetView, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), std::fabs(At(viewSize, axis)));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != 0 || !dragging_) return;
  dragging_ = false;
  StartGlide();
}

void ScrollRect::StartGlide() {
  if (gliding_ || dragging_ || !isActiveAndEnabled()) return;
  gliding_ = true;
  glide_ = StartCoroutine(Glide());
}

Routine ScrollRect::Glide() {
  while (GlideStep(Time::unscaledDeltaTime())) co_await NextFrame{};
  gliding_ = false;
  glide_ = {};
}

bool ScrollRect::GlideStep(float dt) {
  RectTransform* c = content_.Get();
  if (!c) return false;
  // Past an end by any amount the spring pulls; within a float's resolution of it, at rest.
  Vector2 offsetView = CalculateOffset({});
  if (Unsettled(offsetView) == Vector2{} && velocity_ == Vector2{}) return false;
  if (!(dt > 0)) return true;
  Vector2 offset = ViewToContentSpace(offsetView);
  Vector2 position = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = At(velocity_, axis);
    float& at = At(position, axis);
    // Far out on a long list a float cannot take the last small steps: a step that does not
    // move the content ends the movement.
    const float before = at;
    if (movementType == MovementType::Elastic && At(offsetView, axis) != 0) {
      float target = at + At(offset, axis);
      at = SpringTo(at, target, speed, elasticity, dt);
      if (std::fabs(speed) < kRestSpeed) speed = 0;
      const bool stuck = at == before && std::fabs(target - at) <= Resolution(axis);
      if ((speed == 0 && std::fabs(target - at) < kRestOffset) || stuck) {
        at = target;
        speed = 0;
      }
    } else if (inertia) {
      speed *= std::pow(decelerationRate, dt);
      if (std::fabs(speed) < kRestSpeed) speed = 0;
      at += speed * dt;
      if (at == before) speed = 0;
    } else {
      speed = 0;
    }
  }
  if (movementType == MovementType::Clamped)
    position += ViewToContentSpace(CalculateOffset(ContentToViewSpace(position - c->anchoredPosition())));
  SetContentAnchoredPosition(position);
  if (!horizontal) velocity_.x = 0;
  if (!vertical) velocity_.y = 0;
  return velocity_ != Vector2{} || Unsettled(CalculateOffset({})) != Vector2{};
}

float ScrollRect::Resolution(int axis) {
  RectTransform* c = content_.Get();
  const float at = c ? std::fabs(At(c->anchoredPosition(), axis)) : 0;
  // What a float can still resolve this far out, and never less than a twentieth of a unit.
  return std::max(kRestOffset, 8 * std::numeric_limits<float>::epsilon() * (at + At(ViewBounds().size(), axis)));
}

Vector2 ScrollRect::Unsettled(Vector2 offset) {
  for (int axis = 0; axis < 2; ++axis)
    if (std::fabs(At(offset, axis)) <= Resolution(axis)) At(offset, axis) = 0;
  return offset;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  if (dragging_ && inertia && dt > 0 && havePrevious_) {
    Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
  }
  // Content moved or resized from outside past its ends: spring back (or clamp).
  if (!dragging_ && !gliding_ && Unsettled(CalculateOffset({})) != Vector2{}) StartGlide();

  Vector2 position = c->anchoredPosition();
  Bounds view = ViewBounds(), content = ContentBounds();
  bool changed = !havePrevious_ || position != prevPosition_ || view.min != prevView_.min ||
                 view.max != prevView_.max || content.min != prevContent_.min || content.max != prevContent_.max;
  prevPosition_ = position;
  prevView_ = view;
  prevContent_ = content;
  havePrevious_ = true;
  if (changed) onValueChanged.Invoke(normalizedPosition());
  if (gliding_) Engine::Get().KeepAwake();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  gliding_ = false;
  glide_ = {};
  velocity_ = {};
}

}  // namespace Quorrel::Platform
