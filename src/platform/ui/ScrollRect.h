#pragma once
// ScrollRect: a viewport over a larger content rect that the finger drags. Put it on the
// viewport object (or set `viewport`); `content` is usually a child of the viewport, with a
// RectMask2D on the viewport to clip it.
//
// Dragging moves the content with the finger along the enabled axes; past the content's ends it
// follows with a rubber-band resistance (Elastic), stops (Clamped) or runs free (Unrestricted).
// Released with speed, it glides on and slows down (inertia: the speed is multiplied by
// decelerationRate each second), and an elastic overshoot springs back in about `elasticity`
// seconds. The glide is a routine on unscaled time, so lists keep scrolling under a paused game.
//
// normalizedPosition: 0 shows the content's bottom (left) end, 1 its top (right) end. Whenever
// the content moves or the rects change, onValueChanged is notified once in that frame's
// LateUpdate with the normalized position.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace Quorrel::Platform {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_.Reset(content); }
  // The visible window; this object's rect unless set.
  RectTransform& viewport();
  void SetViewport(RectTransform* viewport) { viewport_.Reset(viewport); }

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back from an overshoot
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed kept after one second of gliding
  UiEvent<Vector2> onValueChanged;

  // Content units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v);
  bool dragging() const { return dragging_; }
  // Stops the glide and any spring-back in progress.
  void StopMovement();

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  // Both in the viewport's local space; content smaller than the view counts as view-sized,
  // placed by its pivot.
  Bounds ViewBounds();
  Bounds ContentBounds();
  // How far the content must move (viewport units) to sit inside the view after moving it by
  // `delta`; zero on disabled axes and for Unrestricted movement.
  Vector2 CalculateOffset(Vector2 delta);
  // The offset with the axes it no longer needs to move on (within float resolution) zeroed.
  Vector2 Unsettled(Vector2 offset);
  // The smallest offset along `axis` a float still resolves where the content is now.
  float Resolution(int axis);
  // Viewport-local vector → the content parent's space, where anchoredPosition lives.
  Vector2 ViewToContentSpace(Vector2 v);
  Vector2 ContentToViewSpace(Vector2 v);
  bool LocalCursor(Vector2 screen, Vector2& local);
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedOnAxis(int axis);
  void SetNormalizedOnAxis(float value, int axis);
  // One step of gliding and springing back; false once at rest.
  bool GlideStep(float dt);
  void StartGlide();
  Routine Glide();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartCursor_;   // content-parent space, at the start of the drag
  Vector2 contentStartPosition_;
  RoutineHandle glide_;
  bool gliding_ = false;
  // What LateUpdate saw last, for change notifications and drag speed.
  bool havePrevious_ = false;
  Vector2 prevPosition_;
  Bounds prevView_{}, prevContent_{};
};

}  // namespace Quorrel::Platform
