#pragma once
// Pointer events of the UI: what the EventSystem tells a component under the finger, and the
// interfaces a component implements to hear it. A component hears an event when it is the
// nearest one, on the hit object or its ancestors, that implements the interface and accepts
// that event type (HandlesEvent; an EventTrigger accepts only the types it has entries for).
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class Graphic;
class Canvas;

// One UI element found under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;  // the object of the graphic that was hit
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;          // the canvas that drew it
  Vector2 screenPosition;
  Vector3 worldPosition;       // the screen point in the main camera's world
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;               // draw position within its canvas; higher is nearer the top
  bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class EventTriggerType {
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
};

// The state of one finger (or the mouse) as the EventSystem tracks it from press to release.
struct PointerEventData {
  int pointerId = 0;           // the finger id; the desktop mouse is finger 0
  int button = 0;              // 0 the primary (left) button; fingers are always 0
  Vector2 position;            // screen pixels from the bottom-left, this frame
  Vector2 pressPosition;       // where the press began
  Vector2 delta;               // movement since the previous frame, pixels
  bool dragging = false;       // a drag began (the finger passed the drag threshold)
  bool eligibleForClick = false;  // a release now would click; cleared when a drag begins
  bool useDragThreshold = true;   // a handler may clear it in OnInitializePotentialDrag
  RaycastResult pointerCurrentRaycast;  // the topmost hit under the finger now
  RaycastResult pointerPressRaycast;    // the topmost hit when the press began
  Ref<GameObject> pointerPress;     // the object whose handler took the press (or the click target)
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> pointerDrag;      // the object whose IDragHandler receives the drag
  bool used = false;
  void Use() { used = true; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
  virtual bool HandlesEvent(EventTriggerType) const { return true; }
};

class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press to the object that would receive a drag (scroll views stop gliding here).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// A component on a graphic's object that narrows where the graphic takes hits. Asked on every
// hit test that lands inside the graphic's rect; false lets the point through to what is below.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

}  // namespace Quorrel::Platform
