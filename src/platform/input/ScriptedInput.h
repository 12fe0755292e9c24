#pragma once
// ScriptedInput: pointer events at set times, for tests and `--script FILE`. Attach it with
// Engine::Get().input().SetScript(...); at the start of every frame Input takes each event whose
// time is at or before the frame's unscaled time (seconds since the engine started), in time
// order, events at the same time in the order they were added.
//
// Script file format, one event per line; '#' starts a comment, blank lines are skipped:
//   <seconds> down   <x> <y> [finger]      press (the left mouse button, or a finger when given)
//   <seconds> move   <x> <y> [finger]
//   <seconds> up     <x> <y> [finger]
//   <seconds> cancel <x> <y> [finger]
//   <seconds> tap    <x> <y>               down and up at the same time (see Tap)
//   <seconds> drag   <x1> <y1> <x2> <y2> <duration> <steps>
//   <seconds> type   <text>                the rest of the line, typed into the focused field
// Coordinates are screen pixels from the bottom-left. Example:
//   0.50 tap 270 400
//   1.00 drag 270 300 300 900 0.4 8
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/PointerEvent.h"

namespace Quorrel::Platform {

class ScriptedInput {
 public:
  // Negative or non-finite times are taken as 0.
  void Add(float atSeconds, PointerEvent event);
  // A left-button press and release at the same moment: the touch begins on that frame and ends
  // on the next (Input never gives a finger two phases in one frame).
  void Tap(float atSeconds, float x, float y);
  // Press at `from`, `steps` evenly spaced moves reaching `to` after `seconds`, release there.
  void Drag(float atSeconds, Vector2 from, Vector2 to, float seconds, int steps);
  // UTF-8 text typed at that moment, as a keyboard would send it to the focused text field.
  void Type(float atSeconds, std::string text);

  // Adds every event of the file. On a bad line nothing is added and `error` names the file,
  // the line and the reason.
  bool LoadFile(const std::string& path, std::string& error);
  bool LoadText(std::string_view text, std::string_view sourceName, std::string& error);

  size_t size() const { return events_.size() + typed_.size(); }
  size_t pending() const { return events_.size() - next_ + typed_.size() - nextTyped_; }
  bool finished() const { return pending() == 0; }
  // When the next pointer event or typed text is due (µs of unscaled time); INT64_MAX when none.
  int64_t nextMicros() const {
    int64_t next = next_ < events_.size() ? events_[next_].micros : INT64_MAX;
    if (nextTyped_ < typed_.size()) next = std::min(next, typed_[nextTyped_].micros);
    return next;
  }
  // Appends every event due at or before `unscaledMicros` to `out` and consumes it.
  void TakeDue(int64_t unscaledMicros, std::vector<PointerEvent>& out);
  // The same for typed text.
  void TakeDueText(int64_t unscaledMicros, std::vector<std::string>& out);

 private:
  struct Timed {
    int64_t micros;
    PointerEvent event;
  };
  void AddAt(int64_t micros, PointerEvent event);

  struct TimedText {
    int64_t micros;
    std::string text;
  };
  void TypeAt(int64_t micros, std::string text);

  std::vector<Timed> events_;  // sorted by time from next_ on
  size_t next_ = 0;            // the first event not yet taken
  std::vector<TimedText> typed_;  // sorted by time from nextTyped_ on
  size_t nextTyped_ = 0;
};

}  // namespace Quorrel::Platform
