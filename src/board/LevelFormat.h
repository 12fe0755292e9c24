#pragma once
// LevelFormat: the level file, both ways. A level file is JSON with the record's field names;
// `Tiles` is a list of rows, each a list of slot tokens:
//   "."            empty slot
//   "c7"           colour bubble of ColorBubbleType 7
//   "r2"           random-colour bubble of RandomBubbleType 2
//   "c7i", "r2k"   the same with an ice (i) or cloud (k) cover
//   "s0".."s3"     blocker: stone, iron, clone (void), sticky
//   "b0".."b2"     board booster: bomb, line bomb, colour bomb
//   "f0"           collectable (fish)
// A goal is {"kind": "CollectBubbles", "Type": 7, "Amount": 12}; enumerations are their numbers.
//
// The reader is strict: a wrong type, an unknown field, token or enumeration value, a missing
// required field or a row shorter than the board row it describes gives no record and one error
// naming the source, the place ("Tiles row 4 column 7", rows and columns counted from 0, row 0 at
// the top) and the reason. Rows wider than their board row are allowed: the extra entries are
// never placed.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/LevelInfo.h"

namespace Quorrel::LevelFormat {

// Board sizes a level file may declare: what the game can show and play. The camera fits the
// board's width to the screen, so 16 columns still give a bubble a finger can aim at (67 px on a
// 1080-px phone; the built-in levels use 11). Rows beyond the screen scroll in; 60 is more than
// twice the deepest built-in level (25) while every shot still resolves within a frame or two
// (each shot's landing, matching and floating checks grow with the rows).
inline constexpr int MinRows = 1;
inline constexpr int MaxRows = 60;
inline constexpr int MinColumns = 2;
inline constexpr int MaxColumns = 16;

struct TokenResult {
  bool ok = false;
  std::optional<TileInfo> tile;  // absent for "." (and on failure)
  std::string reason;            // why the token was refused
};
TokenResult ParseTileToken(std::string_view token);

std::string TileToken(const TileInfo& tile);
// "." for an empty slot.
std::string TileToken(const std::optional<TileInfo>& tile);

// Slots the board row `row` holds in a level of `rows` × `columns`: the last row is full and the
// rows alternate upwards.
int BoardRowWidth(int rows, int columns, int row);

struct ParseOutcome {
  std::shared_ptr<LevelInfo> level;  // null on failure
  std::string error;                 // the whole error line on failure, empty otherwise
};
// Reads a level from JSON text; `sourceName` (usually the file's path) heads the error line.
// Logs nothing.
ParseOutcome TryParseLevel(std::string_view jsonText, std::string_view sourceName);
// The same, logging the error line through the debug log on failure.
std::shared_ptr<LevelInfo> ParseLevel(std::string_view jsonText, std::string_view sourceName);

nlohmann::ordered_json ToJson(const LevelInfo& level);
nlohmann::ordered_json ToJson(const LevelGoal& goal);
// The file text: fields one per line and each Tiles row on its own line, so a board reads as a
// picture in a text editor. TryParseLevel(ToText(x)) gives back x.
std::string ToText(const LevelInfo& level);

// A short fingerprint of the board alone (its size and Tiles, not budget, stars or goals), as 16
// hex digits: tools tell whether a measurement was taken on this board or an earlier one.
std::string BoardFingerprint(const LevelInfo& level);

}  // namespace Quorrel::LevelFormat
