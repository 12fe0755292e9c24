/*
 * Reads the stored unlock level and the stars per level, clamping at each read and writing nothing
 * back: a stored 200000 reads as 100001 and stays 200000 in the store.
 */
#include "progression/MapProgress.h"

#include <algorithm>

#include "board/GameLogic.h"
#include "platform/store/PlayerPrefs.h"
#include "services/GameStringConst.h"

namespace Quorrel {

using Platform::PlayerPrefs;

int32_t MapProgress::StoredNextLevel() {
  return std::clamp(PlayerPrefs::GetInt(GameLogic::NextLevelKey, 0), 0, kHighestNextLevel);
}

int32_t MapProgress::NextLevel() { return std::max(1, StoredNextLevel()); }

std::string MapProgress::StarsKey(int32_t level) { return GameStringConst::LevelStarsKey(level); }

int32_t MapProgress::StarsOf(int32_t level) {
  return std::clamp(PlayerPrefs::GetInt(StarsKey(level), 0), 0, kMaxStars);
}

}  // namespace Quorrel
