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
//   <seconds> back                         the system back action (Escape, the phone's Back)
// Coordinates are screen pixels from the bottom-left. A script is a test run, so it is held to
// what one can use: times up to kMaxSeconds (a day), at most kMaxDragSteps moves per drag (a
// frame each at 60 fps is under three minutes of dragging) and kMaxEvents events in all; a file
// beyond them is refused with the line that crosses the limit. Example:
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
  static constexpr double kMaxSeconds = 86400;
  static constexpr int kMaxDragSteps = 10000;
  static constexpr size_t kMaxEvents = 1000000;

  // Negative or non-finite times are taken as 0.
  void Add(float atSeconds, PointerEvent event);
  // A left-button press and release at the same moment: the touch begins on that frame and ends
  // on the next (Input never gives a finger two phases in one frame).
  void Tap(float atSeconds, float x, float y);
  // Press at `from`, `steps` evenly spaced moves reaching `to` after `seconds`, release there.
  void Drag(float atSeconds, Vector2 from, Vector2 to, float seconds, int steps);
  // UTF-8 text typed at that moment, as a keyboard would send it to the focused text field.
  void Type(float atSeconds, std::string text);
  // One press of the system back action at that moment.
  void Back(float atSeconds);

  // Adds every event of the file. On a bad line nothing is added and `error` names the file,
  // the line and the reason.
  bool LoadFile(const std::string& path, std::string& error);
  bool LoadText(std::string_view text, std::string_view sourceName, std::string& error);

  size_t size() const { return events_.items.size() + typed_.items.size() + backs_.items.size(); }
  size_t pending() const { return events_.pending() + typed_.pending() + backs_.pending(); }
  bool finished() const { return pending() == 0; }
  // When the next pointer event, typed text or back press is due (µs of unscaled time);
  // INT64_MAX when none.
  int64_t nextMicros() const { return std::min({events_.NextMicros(), typed_.NextMicros(), backs_.NextMicros()}); }
  // Appends every event due at or before `unscaledMicros` to `out` and consumes it.
  void TakeDue(int64_t unscaledMicros, std::vector<PointerEvent>& out);
  // The same for typed text.
  void TakeDueText(int64_t unscaledMicros, std::vector<std::string>& out);
  // How many back presses fell due at or before `unscaledMicros`; they are consumed.
  int TakeDueBacks(int64_t unscaledMicros);

 private:
  void AddAt(int64_t micros, PointerEvent event);
  void DragAt(int64_t micros, Vector2 from, Vector2 to, int64_t durationMicros, int steps);
  void TypeAt(int64_t micros, std::string text);
  void BackAt(int64_t micros);

  // Items at set times, taken in time order. Items added out of order are sorted once, when
  // items are next taken (stably: equal times keep the order they were added in), so a long
  // script written backwards costs one sort rather than an insertion per line.
  template <class T>
  struct TimedQueue {
    struct Item {
      int64_t micros;
      T value;
    };
    // Sorting keeps the same items, so the queries that sort first stay const.
    mutable std::vector<Item> items;  // from next on: pending, in time order unless unsorted
    size_t next = 0;                  // the first item not yet taken
    mutable bool unsorted = false;

    void Add(int64_t micros, T value) {
      if (items.size() > next && micros < items.back().micros) unsorted = true;
      items.push_back(Item{micros, std::move(value)});
    }
    void Sort() const {
      if (!unsorted) return;
      std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(next), items.end(),
                       [](const Item& a, const Item& b) { return a.micros < b.micros; });
      unsorted = false;
    }
    int64_t NextMicros() const {
      Sort();
      return next < items.size() ? items[next].micros : INT64_MAX;
    }
    void TakeDue(int64_t micros, std::vector<T>& out) {
      Sort();
      while (next < items.size() && items[next].micros <= micros) out.push_back(std::move(items[next++].value));
    }
    size_t pending() const { return items.size() - next; }
  };

  struct BackPress {};

  TimedQueue<PointerEvent> events_;
  TimedQueue<std::string> typed_;
  TimedQueue<BackPress> backs_;
};

}  // namespace Quorrel::Platform
