#pragma once
// Input: touches with phases and the mouse, fed by the back end or a script.
//
// Back ends call PushPointer during PollEvents; BeginFrame (called by the Engine right after)
// turns the queued events into this frame's state, which the static facade reads all frame.
// The desktop mouse acts as finger 0 (press: Began, drag: Moved, held still: Stationary,
// release: Ended), so game code reads touches only; finger 0 of a real touch screen drives mouse
// button 0 likewise. Both can be switched off.
//
// One phase per finger (and one transition per mouse button) per frame: an event that would give
// a second one in the same frame (a release right after the press, a move right after the
// press, a press right after a release) waits for the next frame, and every event after it
// waits too, so order is kept and nothing is lost. A press and release in one frame therefore
// read as Began this frame and Ended the next. Moves of an active finger within a frame
// merge into one Moved whose delta covers them all.
#include <cstdint>
#include <deque>
#include <string>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"

namespace Quorrel::Platform {

class Input {
 public:
  static constexpr int kMouseButtons = 3;
  static constexpr int kMouseFingerId = 0;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Start of frame: moves queued (and due scripted) events into this frame's touches.
  void BeginFrame(int64_t unscaledMicros);
  // Queued until the next BeginFrame.
  void PushPointer(const PointerEvent& event);
  // The system back action (Escape on the desktop, Back on the phone), queued the same way. Each
  // press reads as GetBackDown on one frame of its own, so two quick presses are two frames.
  void PushBack() { backQueued_ += 1; }
  // A key pressed while no text field has the keyboard: letters and digits as their lower-case
  // character, `command` when Ctrl (Cmd on a Mac) was held. Read for one frame by GetKeyDown.
  void PushKey(char key, bool command) { queuedKeys_.push_back({key, command}); }
  // The window's close button. When closing is intercepted (a screen with work to lose asks
  // first) the back end queues it here instead of quitting; GetCloseRequested reads it.
  void SetCloseIntercepted(bool value) { closeIntercepted_ = value; }
  bool closeIntercepted() const { return closeIntercepted_; }
  void PushCloseRequest() { closeQueued_ = true; }
  // A finger event at a screen point (pixels from the bottom-left), as a touch screen reports it:
  // what scripted play, the tools and the tests send.
  void PushTouch(PointerEvent::Kind kind, Vector2 screen, int finger = 0);
  // Text typed this frame (scripted typing, queued with PushText), oldest first; the event
  // system hands it to the focused text field.
  const std::vector<std::string>& typedText() const { return typed_; }
  void PushText(std::string text) { queuedText_.push_back(std::move(text)); }

  // Replaces any script; its events are due by unscaled time since the engine started.
  void SetScript(ScriptedInput script) { script_ = std::move(script); }
  void ClearScript() { script_.reset(); }
  bool scriptFinished() const { return !script_ || script_->finished(); }
  // No finger down, no button held, no text, no back press, nothing queued: only a new event
  // changes input.
  bool idle() const;
  // When the next scripted event is due (µs of unscaled time); INT64_MAX when none is left.
  int64_t nextScriptedMicros() const { return script_ ? script_->nextMicros() : INT64_MAX; }

  bool mouseActsAsTouch() const { return mouseActsAsTouch_; }
  void SetMouseActsAsTouch(bool value) { mouseActsAsTouch_ = value; }
  bool touchActsAsMouse() const { return touchActsAsMouse_; }
  void SetTouchActsAsMouse(bool value) { touchActsAsMouse_ = value; }

  // The facade: reads the current Engine's input.
  static int touchCount();
  // Fingers in the order they touched down. Out of range: a log line and a Canceled touch.
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();  // screen pixels from the bottom-left
  // The back action was pressed for this frame.
  static bool GetBackDown();
  // The key (see PushKey) went down this frame, with the command modifier held or not.
  static bool GetKeyDown(char key, bool command = false);
  // The window was asked to close this frame (only while closing is intercepted).
  static bool GetCloseRequested();
  // True when touches are reported: a touch screen has been seen or the mouse acts as finger 0.
  static bool touchSupported();

 private:
  enum class Verdict { Apply, Ignore, Wait };
  struct Finger {
    Touch touch;
    Vector2 frameStart;  // position at the start of this frame; deltas are measured from it
    bool settled = false;  // Began, Ended or Canceled already this frame
  };
  struct Button {
    bool held = false, down = false, up = false;
  };

  // False when the event has to wait for the next frame.
  bool Apply(const PointerEvent& event);
  Verdict JudgeFinger(int id, PointerEvent::Kind kind) const;
  void ApplyFinger(int id, PointerEvent::Kind kind, Vector2 at);
  Verdict JudgeButton(int button, PointerEvent::Kind kind) const;
  void ApplyButton(int button, PointerEvent::Kind kind);
  Finger* FindFinger(int id);
  const Finger* FindFinger(int id) const;

  std::deque<PointerEvent> queue_;
  std::vector<PointerEvent> due_;  // scratch for scripted events
  std::vector<std::string> queuedText_;
  std::vector<std::string> typed_;
  std::vector<Finger> fingers_;    // in the order they began
  Button buttons_[kMouseButtons];
  Vector2 mouse_;
  std::optional<ScriptedInput> script_;
  bool mouseActsAsTouch_ = true;
  bool touchActsAsMouse_ = true;
  bool sawTouch_ = false;
  struct KeyPress {
    char key;
    bool command;
    bool operator==(const KeyPress&) const = default;
  };
  std::vector<KeyPress> queuedKeys_;  // since the last BeginFrame
  std::vector<KeyPress> keys_;        // this frame's
  bool closeIntercepted_ = false;
  bool closeQueued_ = false;
  bool closeRequested_ = false;
  int backQueued_ = 0;  // presses not yet given a frame
  bool backDown_ = false;
};

}  // namespace Quorrel::Platform
