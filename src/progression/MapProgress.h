#pragma once
// MapProgress: the stored progress as the map shows it, read from the store at each call. Values
// outside their range (a damaged or hand-edited store) are clamped, so the map always shows a
// current level and at most three stars.
#include <cstdint>
#include <string>

namespace Quorrel {

class MapProgress {
 public:
  // The highest level number a player can unlock: the one after the last countable win.
  static constexpr int32_t kHighestNextLevel = 100001;
  static constexpr int32_t kMaxStars = 3;

  // "next_level" with 0 (absent) read as 1, clamped to 1 … kHighestNextLevel.
  static int32_t NextLevel();
  // "next_level" as stored, 0 when absent, clamped to 0 … kHighestNextLevel.
  static int32_t StoredNextLevel();
  // "level_stars_N", clamped to 0 … 3.
  static int32_t StarsOf(int32_t level);
  static std::string StarsKey(int32_t level);
};

}  // namespace Quorrel
