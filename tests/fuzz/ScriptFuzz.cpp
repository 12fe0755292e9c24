// Scripted input: any text gives events or one error naming the line; the events come out in time
// order within the limits.
#include "FuzzSupport.h"

#include <vector>

#include "platform/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Quorrel::Platform;
  ScriptedInput script;
  std::string error;
  if (!script.LoadText(Quorrel::Fuzz::Text(data, size), "fuzz.txt", error)) {
    if (error.empty() || script.size() != 0) Quorrel::Fuzz::Fail("a refused script added events or said nothing");
    return 0;
  }
  if (script.size() > ScriptedInput::kMaxEvents) Quorrel::Fuzz::Fail("more events than the limit");
  std::vector<PointerEvent> due;
  std::vector<std::string> typed;
  size_t backs = 0;
  // In a few steps, as frames would take them, then everything; each due time is the earliest left.
  for (int64_t micros : {int64_t{0}, int64_t{16667}, int64_t{1000000}, int64_t{3600} * 1000000, INT64_MAX}) {
    script.TakeDue(micros, due);
    script.TakeDueText(micros, typed);
    backs += static_cast<size_t>(script.TakeDueBacks(micros));
    if (!script.finished() && script.nextMicros() <= micros) Quorrel::Fuzz::Fail("an event due was left behind");
  }
  if (!script.finished() || due.size() + typed.size() + backs != script.size()) Quorrel::Fuzz::Fail("events were lost");
  return 0;
}
