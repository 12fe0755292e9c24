/*
 * Builds a timed script of pointer events, typed text and back presses, from direct calls or from
 * a text with one action per line, and hands out what is due at a given time. The three kinds sit
 * in separate queues, timed in whole microseconds. Loading a file reads it all and passes the text
 * to the parser, which fills a scratch script and merges it into this one only when every line is
 * good. Failures come back as false with a message naming the source.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/time/Time.h"

namespace Quorrel::Platform {

namespace {

// Negative and non-finite times become 0, the start of the script. The test comes before the
// conversion because NaN and infinity have no integer value.
int64_t ToMicros(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  return SecondsToMicros(seconds);
}

// The token must be used up: "1.5s" stops at the s and is refused. from_chars also reads "inf" and
// "nan", which the last test turns away.
bool ParseNumber(std::string_view token, double& out) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "2.0" fails because parsing stops at the point, and a value too large for an int fails through
// the error code instead of wrapping.
bool ParseWhole(std::string_view token, int& out) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The views point into the caller's text, so they are valid only as long as it is. A '\r' counts
// as a blank, which lets lines with Windows endings parse like the others.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

}  // namespace

void ScriptedInput::Add(float atSeconds, PointerEvent event) {
  AddAt(std::isfinite(atSeconds) && atSeconds > 0 ? SecondsToMicros(atSeconds) : 0, event);
}

// Both events carry the same time and default to mouse button 0. Input still shows the press and
// the release on separate frames, because it makes the release wait.
void ScriptedInput::Tap(float atSeconds, float x, float y) {
  Add(atSeconds, {PointerEvent::Kind::Down, x, y});
  Add(atSeconds, {PointerEvent::Kind::Up, x, y});
}

void ScriptedInput::Drag(float atSeconds, Vector2 from, Vector2 to, float seconds, int steps) {
  // A step count below 1 becomes 1, so a drag has at least one move, at its end time.
  DragAt(ToMicros(atSeconds), from, to, ToMicros(seconds), std::clamp(steps, 1, kMaxDragSteps));
}

// Each time is worked out from the start, so rounding does not add up. Starting at 2 s for 1 s in
// 4 steps, the moves fall at 2.25, 2.5, 2.75 and 3 s.
void ScriptedInput::DragAt(int64_t micros, Vector2 from, Vector2 to, int64_t durationMicros, int steps) {
  AddAt(micros, {PointerEvent::Kind::Down, from.x, from.y});
  for (int k = 1; k <= steps; ++k) {
    const double f = static_cast<double>(k) / static_cast<double>(steps);
    const Vector2 p = Vector2::Lerp(from, to, static_cast<float>(f));
    AddAt(micros + std::llround(static_cast<double>(durationMicros) * f), {PointerEvent::Kind::Move, p.x, p.y});
  }
  // Due at the same moment as the last move, and added after it.
  AddAt(micros + durationMicros, {PointerEvent::Kind::Up, to.x, to.y});
}

void ScriptedInput::Type(float atSeconds, std::string text) {
  TypeAt(std::isfinite(atSeconds) && atSeconds > 0 ? SecondsToMicros(atSeconds) : 0, std::move(text));
}

void ScriptedInput::Back(float atSeconds) { BackAt(std::isfinite(atSeconds) && atSeconds > 0 ? SecondsToMicros(atSeconds) : 0); }

// Returns how many presses have come due since the last call. Several may be due at once; Input
// spreads them over frames.
int ScriptedInput::TakeDueBacks(int64_t unscaledMicros) {
  int count = 0;
  // Presses can be added in any order, while the loop stops at the first one not yet due, so they
  // must be sorted first.
  backs_.Sort();
  while (backs_.next < backs_.items.size() && backs_.items[backs_.next].micros <= unscaledMicros) {
    ++backs_.next;
    ++count;
  }
  return count;
}

void ScriptedInput::TakeDue(int64_t unscaledMicros, std::vector<PointerEvent>& out) {
  events_.TakeDue(unscaledMicros, out);
}

void ScriptedInput::TakeDueText(int64_t unscaledMicros, std::vector<std::string>& out) {
  typed_.TakeDue(unscaledMicros, out);
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  // Binary mode leaves line endings as they are in the file; the parser deals with '\r' itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "script " + path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "script " + path + ": reading failed";
    return false;
  }
  return LoadText(text.str(), path, error);
}

// Stops at the first bad line and describes it in error, which is left alone on success. Loaded
// events join those already here, and a text without actions succeeds and adds nothing.
bool ScriptedInput::LoadText(std::string_view text, std::string_view sourceName, std::string& error) {
  // Parsed into a scratch script first, so a bad line leaves this one untouched.
  ScriptedInput parsed;
  int lineNumber = 0;
  size_t pos = 0;
  // With <=, an empty text or the empty piece after a final newline gets one pass, which finds no
  // tokens. Then pos lies past the end and the loop stops.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNumber;
    // Typed text is taken whole, '#' included.
    const std::string_view whole = line;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> t = Tokens(line);
    if (t.empty()) continue;

    auto fail = [&](const std::string& reason) {
      error = "script " + std::string(sourceName) + " line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    };
    // Indexes t unchecked, so the token count must be tested before each call.
    auto number = [&](size_t i, const char* what, double& out) {
      if (ParseNumber(t[i], out)) return true;
      error = "script " + std::string(sourceName) + " line " + std::to_string(lineNumber) + ": '" +
              std::string(t[i]) + "' is not a number (" + what + ")";
      return false;
    };

    double seconds = 0;
    if (!number(0, "the time in seconds", seconds)) return false;
    if (seconds < 0) return fail("the time " + std::string(t[0]) + " is before the start");
    if (seconds > kMaxSeconds)
      return fail("the time " + std::string(t[0]) + " is more than " + std::to_string(static_cast<int>(kMaxSeconds)) +
                  " s (a day) after the start");
    if (t.size() < 2) return fail("an action must follow the time (down, move, up, cancel, tap, drag, type, back)");
    std::string_view action = t[1];

    PointerEvent::Kind kind{};
    bool pointer = true;
    if (action == "down")
      kind = PointerEvent::Kind::Down;
    else if (action == "move")
      kind = PointerEvent::Kind::Move;
    else if (action == "up")
      kind = PointerEvent::Kind::Up;
    else if (action == "cancel")
      kind = PointerEvent::Kind::Cancel;
    else
      pointer = false;

    // The 2 makes room for a tap, which adds a press and a release; one-event actions are held to
    // the same margin.
    if (parsed.size() + 2 > kMaxEvents)
      return fail("the script has more than " + std::to_string(kMaxEvents) + " events");
    if (pointer) {
      if (t.size() != 4 && t.size() != 5)
        return fail("'" + std::string(action) + "' takes x y and an optional finger id");
      double x = 0, y = 0;
      if (!number(2, "x", x) || !number(3, "y", y)) return false;
      PointerEvent e{kind, static_cast<float>(x), static_cast<float>(y)};
      // A finger id makes this a touch event. Without one it stays a mouse event for button 0,
      // which Input can also map to a finger.
      if (t.size() == 5) {
        int finger = -1;
        if (!ParseWhole(t[4], finger) || finger < 0)
          return fail("'" + std::string(t[4]) + "' is not a finger id (a whole number, 0 or more)");
        e.id = finger;
        e.source = PointerSource::Touch;
      }
      parsed.AddAt(ToMicros(seconds), e);
    } else if (action == "tap") {
      if (t.size() != 4) return fail("'tap' takes x y");
      double x = 0, y = 0;
      if (!number(2, "x", x) || !number(3, "y", y)) return false;
      parsed.AddAt(ToMicros(seconds), {PointerEvent::Kind::Down, static_cast<float>(x), static_cast<float>(y)});
      parsed.AddAt(ToMicros(seconds), {PointerEvent::Kind::Up, static_cast<float>(x), static_cast<float>(y)});
    } else if (action == "drag") {
      if (t.size() != 8) return fail("'drag' takes x1 y1 x2 y2 duration steps");
      double v[5];
      const char* names[5] = {"x1", "y1", "x2", "y2", "duration"};
      // The five numbers are tokens 2 to 6; the step count is token 7.
      for (size_t i = 0; i < 5; ++i)
        if (!number(i + 2, names[i], v[i])) return false;
      if (v[4] < 0) return fail("the drag duration " + std::string(t[6]) + " is negative");
      // With the start time capped as well, the end time that DragAt adds up stays within twice
      // the limit.
      if (v[4] > kMaxSeconds)
        return fail("the drag duration " + std::string(t[6]) + " is more than " +
                    std::to_string(static_cast<int>(kMaxSeconds)) + " s (a day)");
      int steps = 0;
      if (!ParseWhole(t[7], steps) || steps < 1 || steps > kMaxDragSteps)
        return fail("'" + std::string(t[7]) + "' is not a step count (a whole number from 1 to " +
                    std::to_string(kMaxDragSteps) + ")");
      // A drag adds its steps plus a press and a release, so 10 steps need room for 12 events,
      // more than the general check above allows for.
      if (parsed.size() + static_cast<size_t>(steps) + 2 > kMaxEvents)
        return fail("the script has more than " + std::to_string(kMaxEvents) + " events");
      parsed.DragAt(ToMicros(seconds), {static_cast<float>(v[0]), static_cast<float>(v[1])},
                    {static_cast<float>(v[2]), static_cast<float>(v[3])}, ToMicros(v[4]), steps);
    } else if (action == "type") {
      // Everything after the one separator that follows the word.
      size_t start = static_cast<size_t>(action.data() - whole.data()) + action.size() + 1;
      // The action is a view into the same line, so the pointer difference is its position. In
      // "1.5 type  hi" the word starts at 4 and the text at 9, which keeps the second blank.
      std::string_view text = start < whole.size() ? whole.substr(start) : std::string_view();
      // Drops the '\r' of a Windows line ending, which would otherwise be typed.
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (text.empty()) return fail("'type' takes the text to type");
      parsed.TypeAt(ToMicros(seconds), std::string(text));
    } else if (action == "back") {
      if (t.size() != 2) return fail("'back' takes nothing after it");
      parsed.BackAt(ToMicros(seconds));
    } else {
      // Appended, not `"'" + std::string(...)`: g++ 12 takes a literal put in front of a temporary
      // string for an overlapping copy (-Wrestrict, GCC bug 105651).
      return fail(std::string("'").append(action).append("' is not an action (down, move, up, cancel, tap, drag, type, back)"));
    }
  }
  // Every line has passed by now. Times are already in microseconds and are copied without a
  // second rounding; the strings can be moved out because the scratch script ends here.
  events_.items.reserve(events_.items.size() + parsed.events_.items.size());
  for (auto& e : parsed.events_.items) AddAt(e.micros, e.value);
  for (auto& e : parsed.typed_.items) TypeAt(e.micros, std::move(e.value));
  for (const auto& e : parsed.backs_.items) BackAt(e.micros);
  return true;
}

void ScriptedInput::TypeAt(int64_t micros, std::string text) { typed_.Add(micros, std::move(text)); }

// The entry holds only a default value, since TakeDueBacks looks at nothing but its time.
void ScriptedInput::BackAt(int64_t micros) { backs_.Add(micros, BackPress{}); }

// Events already taken stay where they are; a late one sorts first among those still pending.
void ScriptedInput::AddAt(int64_t micros, PointerEvent event) { events_.Add(micros, event); }

}  // namespace Quorrel::Platform
