#pragma once
// EventSystem: hit testing and pointer-event dispatch for every canvas of one engine. There is
// one per engine, made on first use on an object in the scene kept across loads (Get), so its
// Update runs before the active scene's: by the time game code updates, this frame's presses,
// drags and clicks have been delivered.
//
// Each frame it reads Input's touches (the desktop mouse is finger 0) and, per finger:
//   Began   hit test; PointerDown to the nearest IPointerDownHandler at or above the topmost
//           hit (that object becomes the press target; without one, the nearest click handler);
//           InitializePotentialDrag to the nearest IDragHandler (the drag target).
//   Moved   once the finger is dragThreshold away from the press: BeginDrag to the drag target,
//           and when that is not the press target, PointerUp to the press target and the click
//           is cancelled (a finger that starts on a button inside a scroll view scrolls it).
//           Then Drag on every move.
//   Ended   PointerUp to the press target; PointerClick when the release is over the same click
//           handler and the click was not cancelled; EndDrag to the drag target if dragging.
//   Canceled as Ended, without the click.
// A press outside the focused InputField ends its editing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "platform/ui/EventHandlers.h"

namespace Quorrel::Platform {

class Canvas;
class InputField;

class EventSystem final : public Component {
 public:
  // The current engine's event system, made when there is none.
  static EventSystem& Get();
  // Without making one.
  static EventSystem* Find();
  // Whether any UI element takes hits at the screen point (world input ignores such presses).
  static bool IsPointerOverUI(Vector2 screenPoint);

  // Every UI hit at the screen point, topmost first: canvases by sorting layer then order, high
  // to low (equal ones: the one that joined later first), then graphics in reverse drawing order.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

  // Distance a finger travels before a press becomes a drag, in canvas units of the
  // 1080-wide reference (20 units: 10 pixels in a 540-pixel-wide window).
  float dragThreshold = 20;
  float dragThresholdPixels() const;

  // The field receiving keyboard text, or null.
  InputField* focusedField() const { return focused_.Get(); }
  // Focuses `field` (null clears); the previously focused field ends its edit.
  void SetFocusedField(InputField* field);

  // Canvases join while enabled.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  int canvasCount() const { return static_cast<int>(canvases_.size()); }

 protected:
  void Update() override;
  // Popups over a paused scene still take their taps.
  bool RunsWhilePaused() const override { return true; }
  void OnDestroy() override;

 private:
  friend class GameObject;  // made only through Get
  EventSystem() = default;

  struct Pointer {
    PointerEventData data;
    bool pressed = false;
  };
  Pointer& PointerFor(int id);
  void Process(const Touch& touch);
  void Press(Pointer& p);
  void Move(Pointer& p);
  void Release(Pointer& p, bool canceled);

  std::vector<Pointer> pointers_;
  std::vector<Ref<Canvas>> canvases_;  // in the order they joined
  Ref<InputField> focused_;
  bool mouseHeld_ = false;             // the mouse fallback when touches are not reported
  Vector2 mouseLast_;
};

}  // namespace Quorrel::Platform
