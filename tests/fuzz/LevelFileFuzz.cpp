// Level files: any text gives a record or one error line; a record written back reads the same.
#include "FuzzSupport.h"

#include "board/LevelFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Quorrel;
  Fuzz::QuietLog();
  const LevelFormat::ParseOutcome first = LevelFormat::TryParseLevel(Fuzz::Text(data, size), "fuzz.json");
  if (!first.level) {
    if (first.error.empty()) Fuzz::Fail("a refused level file gave no error line");
    // Even a newline at the very end of the error counts as a second line.
    if (first.error.find('\n') != std::string::npos) Fuzz::Fail("the error is more than one line: " + first.error);
    return 0;
  }
  const LevelInfo& level = *first.level;
  // Both limits are inclusive, so a board of exactly MinRows or MaxRows passes.
  if (level.Rows < LevelFormat::MinRows || level.Rows > LevelFormat::MaxRows || level.Columns < LevelFormat::MinColumns ||
      level.Columns > LevelFormat::MaxColumns)
    Fuzz::Fail("a board outside the size limits was accepted");
  const std::string text = LevelFormat::ToText(level);
  // The two records are compared, not the texts, since the input may be spaced or ordered
  // differently from what ToText writes.
  const LevelFormat::ParseOutcome again = LevelFormat::TryParseLevel(text, "again.json");
  if (!again.level) Fuzz::Fail("a level written back does not read: " + again.error);
  if (!(*again.level == level)) Fuzz::Fail("a level written back reads differently");
  // The records are already known to be equal here, so a differing fingerprint would mean it
  // depends on something the comparison does not cover.
  if (LevelFormat::BoardFingerprint(*again.level) != LevelFormat::BoardFingerprint(level))
    Fuzz::Fail("the fingerprint changed on a round trip");
  return 0;
}
