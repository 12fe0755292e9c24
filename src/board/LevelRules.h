#pragma once
// LevelRules: what the strict loader lets through but a player would still trip over in one level
// record: a board with nothing on it, rows wider than the board, bubbles that nothing links to the top row, colours the level
// does not list, goals the board cannot satisfy, kinds met before their introduction (or an
// introduction without its kind) and star thresholds that do not rise. Shared by levelcheck and
// the level editor, so both hold a level to the same rules.
#include <optional>
#include <string>
#include <vector>

#include "board/LevelInfo.h"

namespace Quorrel::Levelcheck {

// Each fault as the text of one line, in a fixed order. `mapNumber` is the level's place on the
// map; a daily level (nullopt) can be played from any point of the map, so it has no
// introduction order to keep.
std::vector<std::string> CheckLevel(const LevelInfo& level, std::optional<int> mapNumber);

// The slots the board actually places, as tokens row by row: two levels with the same key play
// the same board.
std::string BoardKey(const LevelInfo& level);

}  // namespace Quorrel::Levelcheck
