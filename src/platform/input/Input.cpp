/*
 * Turns queued pointer, key, text, back and close events into a per-frame state that the static
 * getters read through the current Engine. BeginFrame first ages the last frame's state, then
 * takes over what was queued, adds the script events that are due, and applies pointer events from
 * the front of the queue until one has to wait. Each pointer event is judged for both the finger
 * and the button it drives before either changes. Whatever stays in the queue is tried first in
 * the next frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>

#include "platform/device/DebugLog.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {
Input& Current() { return Engine::Get().input(); }
}  // namespace

Input::Input() = default;
Input::~Input() = default;

void Input::PushPointer(const PointerEvent& event) { queue_.push_back(event); }

void Input::PushTouch(PointerEvent::Kind kind, Vector2 screen, int finger) {
  PushPointer(PointerEvent{kind, screen.x, screen.y, finger, PointerSource::Touch});
}

void Input::BeginFrame(int64_t unscaledMicros) {
  // Ended and canceled fingers stay readable for the frame they finished in and go only now, which
  // frees their id for a new press.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) {
                                  return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
                                }),
                 fingers_.end());
  for (Finger& f : fingers_) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
    f.frameStart = f.touch.position;
    // Lets an event that waited on this finger through.
    f.settled = false;
  }
  // Only the edges are cleared; held lasts until a release.
  for (Button& b : buttons_) b.down = b.up = false;

  keys_.clear();
  // Swapping after the clear hands over the queued presses and leaves an empty queue behind, so a
  // press is read for one frame only.
  keys_.swap(queuedKeys_);
  closeRequested_ = closeQueued_;
  closeQueued_ = false;
  typed_.clear();
  typed_.swap(queuedText_);
  // The script comes after the swaps, since text put into typed_ any earlier would be cleared.
  if (script_) {
    due_.clear();
    script_->TakeDue(unscaledMicros, due_);
    // Scripted events line up behind those held over from the last frame and those the back end
    // pushed.
    queue_.insert(queue_.end(), due_.begin(), due_.end());
    script_->TakeDueText(unscaledMicros, typed_);
    backQueued_ += script_->TakeDueBacks(unscaledMicros);
  }
  backDown_ = backQueued_ > 0;
  // Uses up one press per frame: three queued presses read as down on three frames in a row.
  if (backDown_) backQueued_ -= 1;
  // The first event of a frame never has to wait, so the queue always drains.
  while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

// A finger resting on the screen keeps this false. Script events still to come do not count;
// nextScriptedMicros tells when they are due.
bool Input::idle() const {
  if (!queue_.empty() || !fingers_.empty() || !queuedText_.empty() || !typed_.empty()) return false;
  // A press of back still waiting for a frame of its own needs that frame.
  if (backQueued_ > 0 || backDown_) return false;
  if (!queuedKeys_.empty() || !keys_.empty() || closeQueued_ || closeRequested_) return false;
  for (const Button& b : buttons_)
    if (b.held || b.down || b.up) return false;
  return true;
}

bool Input::Apply(const PointerEvent& e) {
  using Kind = PointerEvent::Kind;
  const bool fromMouse = e.source == PointerSource::Mouse;
  if (!fromMouse) sawTouch_ = true;

  // -1 means that no finger is driven, as with mouse buttons other than 0.
  int finger = -1;
  if (!fromMouse)
    finger = e.id;
  else if (mouseActsAsTouch_ && (e.kind == Kind::Move || e.id == 0))
    finger = kMouseFingerId;

  int button = -1;
  if (e.kind != Kind::Move) {
    if (fromMouse)
      button = e.id;
    else if (touchActsAsMouse_ && e.id == 0)
      button = 0;
  }
  const bool movesMouse = fromMouse || (touchActsAsMouse_ && e.id == 0);

  Verdict onFinger = finger >= 0 ? JudgeFinger(finger, e.kind) : Verdict::Ignore;
  Verdict onButton = button >= 0 ? JudgeButton(button, e.kind) : Verdict::Ignore;
  // If one side must wait, the whole event waits, so a finger cannot get ahead of the button it
  // drives. An ignored side does not hold up the other.
  if (onFinger == Verdict::Wait || onButton == Verdict::Wait) return false;

  if (onFinger == Verdict::Apply) ApplyFinger(finger, e.kind, {e.x, e.y});
  if (onButton == Verdict::Apply) ApplyButton(button, e.kind);
  if (movesMouse) mouse_ = {e.x, e.y};
  return true;
}

// Decides without changing anything. For a press and release in one frame, the press leaves the
// finger settled in Began, so the release waits; the next BeginFrame clears settled and the
// release applies as Ended.
Input::Verdict Input::JudgeFinger(int id, PointerEvent::Kind kind) const {
  const Finger* f = FindFinger(id);
  if (kind == PointerEvent::Kind::Down) {
    if (!f) return Verdict::Apply;
    return f->settled ? Verdict::Wait : Verdict::Apply;  // a press without a release: a move
  }
  if (!f) return Verdict::Ignore;  // hovering, or a release we never saw pressed
  // A settled finger that is not in Began has already finished this frame, so a further move or
  // release has nothing to act on.
  if (f->settled) return f->touch.phase == TouchPhase::Began ? Verdict::Wait : Verdict::Ignore;
  return Verdict::Apply;
}

void Input::ApplyFinger(int id, PointerEvent::Kind kind, Vector2 at) {
  Finger* f = FindFinger(id);
  // Only a press gets here without a finger, because JudgeFinger ignores the other kinds.
  if (!f) {
    Finger fresh;
    fresh.touch = {id, at, {}, TouchPhase::Began};
    fresh.frameStart = at;
    fresh.settled = true;
    fingers_.push_back(fresh);
    return;
  }
  switch (kind) {
    case PointerEvent::Kind::Down:
    case PointerEvent::Kind::Move:
      // Leaves the phase alone, so a finger reported again at the same spot still reads
      // Stationary.
      if (at == f->touch.position) return;
      f->touch.position = at;
      // Measured from the start of the frame, not the last event: going from x 10 to 14 to 19
      // gives 9, not 5.
      f->touch.deltaPosition = at - f->frameStart;
      f->touch.phase = TouchPhase::Moved;
      return;
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel:
      f->touch.position = at;
      f->touch.deltaPosition = at - f->frameStart;
      f->touch.phase = kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      f->settled = true;
      return;
  }
}

// Down and up never show in the same frame: a press waits while either is set, and a release waits
// while down is set.
Input::Verdict Input::JudgeButton(int button, PointerEvent::Kind kind) const {
  if (button < 0 || button >= kMouseButtons) return Verdict::Ignore;
  const Button& b = buttons_[button];
  if (kind == PointerEvent::Kind::Down) {
    if (b.down || b.up) return Verdict::Wait;
    return b.held ? Verdict::Ignore : Verdict::Apply;
  }
  if (b.down) return Verdict::Wait;
  return b.held ? Verdict::Apply : Verdict::Ignore;
}

void Input::ApplyButton(int button, PointerEvent::Kind kind) {
  Button& b = buttons_[button];
  if (kind == PointerEvent::Kind::Down) {
    b.held = b.down = true;
  } else {
    b.held = false;
    // Cancel ends here as well, so it reads as a button release.
    b.up = true;
  }
}

Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

const Input::Finger* Input::FindFinger(int id) const {
  for (const Finger& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

// ---- facade ----

int Input::touchCount() { return static_cast<int>(Current().fingers_.size()); }

Touch Input::GetTouch(int index) {
  const Input& in = Current();
  if (index < 0 || static_cast<size_t>(index) >= in.fingers_.size()) {
    Debug::LogError("Input::GetTouch(" + std::to_string(index) + "): there are " +
                    std::to_string(in.fingers_.size()) + " touches this frame; check Input::touchCount() first");
    return Touch{};
  }
  return in.fingers_[static_cast<size_t>(index)].touch;
}

bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < kMouseButtons && Current().buttons_[button].down;
}

bool Input::GetMouseButton(int button) {
  return button >= 0 && button < kMouseButtons && Current().buttons_[button].held;
}

bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < kMouseButtons && Current().buttons_[button].up;
}

Vector2 Input::mousePosition() { return Current().mouse_; }

bool Input::GetBackDown() { return Current().backDown_; }

bool Input::GetKeyDown(char key, bool command) {
  const std::vector<KeyPress>& keys = Current().keys_;
  // The modifier must match too: a press with command held is not found by asking for the plain
  // key.
  return std::find(keys.begin(), keys.end(), KeyPress{key, command}) != keys.end();
}

bool Input::GetCloseRequested() { return Current().closeRequested_; }

bool Input::touchSupported() {
  const Input& in = Current();
  return in.mouseActsAsTouch_ || in.sawTouch_;
}

}  // namespace Quorrel::Platform
