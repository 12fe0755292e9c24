/*
 * Converts levels between JSON text and LevelInfo records, and fingerprints boards. On reading,
 * TryParseLevel parses the text and ReadLevel goes through the document field by field; the
 * helpers throw a Failure at the first problem, which TryParseLevel turns into one error line, so
 * no partly read record gets out. On writing, ToJson builds a document in a fixed field order and
 * ToText lays it out in lines. ParseTileToken and TileToken are the two directions of the slot
 * notation and have to change together. No state is kept between calls.
 */
#include "board/LevelFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/device/DebugLog.h"
#include "platform/resources/JsonText.h"

namespace Quorrel::LevelFormat {

namespace {

using nlohmann::json;

// Merges several lambdas into one callable by inheriting their call operators, so std::visit picks
// the lambda by the variant's type. An alternative that no lambda accepts is a compile error,
// which points out the writers to extend when a new tile or goal kind is added.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// An error found while reading: where it is and what is wrong.
struct Failure {
  std::string place;
  std::string reason;
};

std::string Quoted(std::string_view text) { return Platform::JsonText::Quoted(text); }

std::string Describe(const json& value) { return Platform::JsonText::Describe(value); }

std::string Range(int32_t low, int32_t high) { return std::to_string(low) + " to " + std::to_string(high); }

// Any JSON integer as a signed 64-bit value; huge unsigned values saturate (and fail range checks).
int64_t AsInt64(const json& value) { return Platform::JsonText::Integer(value).value_or(0); }

// The range is checked on the 64-bit value before narrowing, so 5000000000 is refused instead of
// wrapping into a plausible int32_t. A number written as 3.0 is refused too, because JSON reads it
// as floating point.
int32_t ReadInt(const json& value, const std::string& place, int32_t low, int32_t high) {
  if (!value.is_number_integer()) throw Failure{place, "expected an integer, found " + Describe(value)};
  const int64_t n = AsInt64(value);
  if (n < low || n > high)
    throw Failure{place, "must be from " + Range(low, high) + ", found " + value.dump()};
  return static_cast<int32_t>(n);
}

// `count` is one more than the highest accepted number: with a count of 4, 0 to 3 pass and 4 is
// refused. The cast comes after that check, so a number outside the range never becomes an E.
template <class E>
E ReadEnum(const json& value, const std::string& place, std::string_view enumName, int32_t count) {
  if (!value.is_number_integer()) throw Failure{place, "expected a " + std::string(enumName) +
                                                           " number, found " + Describe(value)};
  const int64_t n = AsInt64(value);
  if (n < 0 || n >= count)
    throw Failure{place, value.dump() + " is not a " + std::string(enumName) + " (" + Range(0, count - 1) + ")"};
  return static_cast<E>(n);
}

bool ReadBool(const json& value, const std::string& place) {
  if (!value.is_boolean()) throw Failure{place, "expected true or false, found " + Describe(value)};
  return value.get<bool>();
}

// The result refers into `object` and is valid only while the document lives. `placePrefix` brings
// its own trailing space, as in "Goals entry 2 ", and is empty for top-level fields.
const json& Require(const json& object, std::string_view key, const std::string& placePrefix) {
  auto it = object.find(key);
  if (it == object.end()) throw Failure{placePrefix + "field " + std::string(key), "missing"};
  return *it;
}

// Callers run this before they read any field, so a misspelt name is reported as unknown rather
// than as a missing field, and a misspelt optional field is not silently dropped.
void RejectUnknownFields(const json& object, std::initializer_list<std::string_view> known,
                         const std::string& placePrefix, std::string_view what) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      throw Failure{placePrefix + "field " + Platform::JsonText::Printable(it.key()), "is not a field of " + std::string(what)};
  }
}

// Decimal digits without a sign or leading zeros; -1 when `text` is not such a number (or is huge).
int32_t CanonicalNumber(std::string_view text) {
  // Six digits at most keep the value at or below 999999, well inside int32_t, and still far above
  // the enumeration numbers that tokens carry.
  if (text.empty() || text.size() > 6) return -1;
  if (text.size() > 1 && text[0] == '0') return -1;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "1x" parses as 1 without an error;
  // comparing `end` with the end of the text is what refuses it.
  if (error != std::errc{} || end != text.data() + text.size()) return -1;
  return value;
}

// Keeps the order and any repeats of the list. AvailableColors must have at least one entry and
// gets its duplicate check in ReadLevel; predefinedColors may be empty and may repeat colours.
std::vector<ColorBubbleType> ReadColours(const json& value, const std::string& field, bool allowEmpty) {
  const std::string place = "field " + field;
  if (!value.is_array()) throw Failure{place, "expected a list of colour numbers, found " + Describe(value)};
  if (!allowEmpty && value.empty()) throw Failure{place, "must list at least one colour"};
  std::vector<ColorBubbleType> colours;
  for (size_t i = 0; i < value.size(); ++i)
    colours.push_back(ReadEnum<ColorBubbleType>(value[i], field + " entry " + std::to_string(i),
                                                "ColorBubbleType", ColorBubbleTypeCount));
  return colours;
}

// Reads `kind` first, because it decides which other fields are allowed and which goal type is
// built. Each branch has its own list of names, so a Type on a CollectLeaves goal is an error and
// not an ignored extra.
LevelGoal ReadGoal(const json& value, size_t index) {
  const std::string prefix = "Goals entry " + std::to_string(index) + " ";
  const std::string place = "Goals entry " + std::to_string(index);
  if (!value.is_object()) throw Failure{place, "expected a goal object, found " + Describe(value)};
  const json& kindValue = Require(value, "kind", prefix);
  if (!kindValue.is_string())
    throw Failure{prefix + "field kind", "expected a goal kind name, found " + Describe(kindValue)};
  const std::string& kind = kindValue.get_ref<const std::string&>();
  // The minimum is 1 because IsComplete tests tally >= Amount: a goal of 0 would be met before the
  // first shot.
  auto amount = [&] { return ReadInt(Require(value, "Amount", prefix), prefix + "field Amount", 1, INT32_MAX); };

  if (kind == "CollectBubbles") {
    RejectUnknownFields(value, {"kind", "Type", "Amount"}, prefix, "a CollectBubbles goal");
    CollectBubblesGoal g;
    g.Type = ReadEnum<ColorBubbleType>(Require(value, "Type", prefix), prefix + "field Type", "ColorBubbleType",
                                       ColorBubbleTypeCount);
    g.Amount = amount();
    return g;
  }
  if (kind == "CollectCollectables") {
    RejectUnknownFields(value, {"kind", "Type", "Amount"}, prefix, "a CollectCollectables goal");
    CollectCollectablesGoal g;
    g.Type = ReadEnum<CollectableBubbleType>(Require(value, "Type", prefix), prefix + "field Type",
                                             "CollectableBubbleType", CollectableBubbleTypeCount);
    g.Amount = amount();
    return g;
  }
  if (kind == "CollectLeaves") {
    RejectUnknownFields(value, {"kind", "Amount"}, prefix, "a CollectLeaves goal");
    CollectLeavesGoal g;
    g.Amount = amount();
    return g;
  }
  if (kind == "CollectRandomBubbles") {
    RejectUnknownFields(value, {"kind", "Type", "ConcreteType", "Amount"}, prefix, "a CollectRandomBubbles goal");
    CollectRandomBubblesGoal g;
    g.Type = ReadEnum<RandomBubbleType>(Require(value, "Type", prefix), prefix + "field Type", "RandomBubbleType",
                                        RandomBubbleTypeCount);
    // Set again by the goal widget at level start; a file may leave it out.
    if (auto it = value.find("ConcreteType"); it != value.end())
      g.ConcreteType = ReadEnum<ColorBubbleType>(*it, prefix + "field ConcreteType", "ColorBubbleType",
                                                 ColorBubbleTypeCount);
    g.Amount = amount();
    return g;
  }
  throw Failure{prefix + "field kind",
                "unknown goal kind " + Quoted(kind) +
                    " (CollectBubbles, CollectCollectables, CollectLeaves or CollectRandomBubbles)"};
}

// Expects `rows` and `columns` to be range-checked already. The number of rows must match exactly,
// whereas a single row may be longer than needed, and its extra tokens are still parsed and must
// be valid.
std::vector<LevelRow> ReadTiles(const json& value, int rows, int columns) {
  if (!value.is_array()) throw Failure{"field Tiles", "expected a list of rows, found " + Describe(value)};
  if (static_cast<int>(value.size()) != rows)
    throw Failure{"field Tiles", "has " + std::to_string(value.size()) + " rows, Rows is " + std::to_string(rows)};
  std::vector<LevelRow> tiles;
  tiles.reserve(value.size());
  for (int r = 0; r < rows; ++r) {
    const json& row = value[static_cast<size_t>(r)];
    const std::string rowPlace = "Tiles row " + std::to_string(r);
    if (!row.is_array()) throw Failure{rowPlace, "expected a list of tokens, found " + Describe(row)};
    LevelRow levelRow;
    levelRow.Tiles.reserve(row.size());
    for (size_t c = 0; c < row.size(); ++c) {
      const std::string place = rowPlace + " column " + std::to_string(c);
      if (!row[c].is_string()) throw Failure{place, "expected a token string, found " + Describe(row[c])};
      TokenResult token = ParseTileToken(row[c].get_ref<const std::string&>());
      if (!token.ok) throw Failure{place, token.reason};
      levelRow.Tiles.push_back(std::move(token.tile));
    }
    // For 4 rows and 11 columns, row 3 needs 11 tokens and row 2 needs 10. This check follows the
    // token loop, so a bad token in a row that is also too short is the error reported.
    const int needed = BoardRowWidth(rows, columns, r);
    if (static_cast<int>(levelRow.Tiles.size()) < needed)
      throw Failure{rowPlace, "has " + std::to_string(levelRow.Tiles.size()) + " tokens, needs " +
                                  std::to_string(needed)};
    tiles.push_back(std::move(levelRow));
  }
  return tiles;
}

// Fields are checked in the order written here, and that order decides which error a file with
// several faults gets. Optional fields that are absent keep the value a new LevelInfo starts with.
LevelInfo ReadLevel(const json& doc) {
  if (!doc.is_object()) throw Failure{"top level", "expected a level object, found " + Describe(doc)};
  RejectUnknownFields(doc,
                      {"Number", "Rows", "Columns", "NumBubbles", "Star1Score", "Star2Score", "Star3Score",
                       "BackgroundSprite", "Tiles", "AvailableColors", "predefinedColors", "Goals",
                       "IsSuperAimAvailable", "IsRainbowBombAvailable", "IsHorizontalBombAvailable",
                       "IsCircleBombAvailable"},
                      "", "a level");
  LevelInfo level;
  auto integer = [&](std::string_view key, int32_t low, int32_t high) {
    return ReadInt(Require(doc, key, ""), "field " + std::string(key), low, high);
  };
  level.Number = integer("Number", 0, INT32_MAX);
  // Rows and Columns have to be read before Tiles, since ReadTiles measures the list against them.
  level.Rows = integer("Rows", MinRows, MaxRows);
  level.Columns = integer("Columns", MinColumns, MaxColumns);
  level.NumBubbles = integer("NumBubbles", 1, INT32_MAX);
  level.Star1Score = integer("Star1Score", 0, INT32_MAX);
  level.Star2Score = integer("Star2Score", 0, INT32_MAX);
  level.Star3Score = integer("Star3Score", 0, INT32_MAX);
  // Together with the next check this keeps the star scores in non-decreasing order; equal scores
  // are allowed.
  if (level.Star2Score < level.Star1Score)
    throw Failure{"field Star2Score", "must not be below Star1Score (" + std::to_string(level.Star1Score) + ")"};
  if (level.Star3Score < level.Star2Score)
    throw Failure{"field Star3Score", "must not be below Star2Score (" + std::to_string(level.Star2Score) + ")"};
  if (auto it = doc.find("BackgroundSprite"); it != doc.end()) {
    if (!it->is_string())
      throw Failure{"field BackgroundSprite", "expected a picture name, found " + Describe(*it)};
    level.BackgroundSprite = it->get<std::string>();
  }
  level.Tiles = ReadTiles(Require(doc, "Tiles", ""), level.Rows, level.Columns);
  level.AvailableColors = ReadColours(Require(doc, "AvailableColors", ""), "AvailableColors", false);
  // Looks for each colour among the entries before it, so the later copy is the one named: in [3,
  // 5, 3] the error is at entry 2. Entry 0 has nothing before it, hence the start at 1.
  for (size_t i = 1; i < level.AvailableColors.size(); ++i) {
    const auto begin = level.AvailableColors.begin();
    if (std::find(begin, begin + static_cast<std::ptrdiff_t>(i), level.AvailableColors[i]) != begin + static_cast<std::ptrdiff_t>(i))
      throw Failure{"AvailableColors entry " + std::to_string(i),
                    "colour " + std::to_string(static_cast<int32_t>(level.AvailableColors[i])) + " is listed twice"};
  }
  if (auto it = doc.find("predefinedColors"); it != doc.end())
    level.predefinedColors = ReadColours(*it, "predefinedColors", true);
  if (auto it = doc.find("Goals"); it != doc.end()) {
    if (!it->is_array()) throw Failure{"field Goals", "expected a list of goals, found " + Describe(*it)};
    for (size_t i = 0; i < it->size(); ++i) level.Goals.push_back(ReadGoal((*it)[i], i));
  }
  // Writes to `out` only when the field is present; a present field of another type, such as 1 for
  // true, is still an error.
  auto flag = [&](std::string_view key, bool& out) {
    if (auto it = doc.find(key); it != doc.end()) out = ReadBool(*it, "field " + std::string(key));
  };
  flag("IsSuperAimAvailable", level.IsSuperAimAvailable);
  flag("IsRainbowBombAvailable", level.IsRainbowBombAvailable);
  flag("IsHorizontalBombAvailable", level.IsHorizontalBombAvailable);
  flag("IsCircleBombAvailable", level.IsCircleBombAvailable);
  return level;
}

}  // namespace

// Splits a token into kind letter, number and optional cover letter. "c7i" gives kind c and rest
// "7i"; the i sets the Ice cover and is cut off, and the 7 left over becomes the ColorBubbleType.
// The result is ok only when the whole token was understood; otherwise `reason` is filled.
TokenResult ParseTileToken(std::string_view token) {
  TokenResult out;
  if (token == ".") {
    // An empty slot is a success without a tile, so callers have to test `ok` and not whether
    // `tile` is set.
    out.ok = true;
    return out;
  }
  auto unknown = [&] {
    out.reason = "unknown token " + Quoted(token) + " (expected ., cN, rN, sN, bN or f0)";
    return out;
  };
  if (token.empty()) return unknown();
  const char kind = token[0];
  std::string_view rest = token.substr(1);
  Quorrel::CoverType cover = Quorrel::CoverType::None;
  // The cover letter is removed only for the two kinds that can carry a cover; for others it stays
  // in `rest` and makes the number unreadable, which the branch below explains. In "ci" nothing
  // remains after the removal, so the token is refused.
  if ((kind == 'c' || kind == 'r') && !rest.empty()) {
    if (rest.back() == 'i') cover = Quorrel::CoverType::Ice;
    if (rest.back() == 'k') cover = Quorrel::CoverType::Cloud;
    if (cover != Quorrel::CoverType::None) rest.remove_suffix(1);
  }
  const int32_t n = CanonicalNumber(rest);
  if (n < 0) {
    // Only improves the message: "s1k" would be a valid blocker without its last letter, so the
    // error speaks of the cover instead of calling the token unknown.
    if (!rest.empty() && (rest.back() == 'i' || rest.back() == 'k') && (kind == 's' || kind == 'b' || kind == 'f') &&
        CanonicalNumber(rest.substr(0, rest.size() - 1)) >= 0) {
      out.reason = "token " + Quoted(token) + ": only colour and random bubbles take a cover";
      return out;
    }
    return unknown();
  }
  auto outOfRange = [&](std::string_view what, int32_t count) {
    out.reason = "token " + Quoted(token) + ": " + std::to_string(n) + " is not a " + std::string(what) + " (" +
                 Range(0, count - 1) + ")";
    return out;
  };
  switch (kind) {
    case 'c':
      // `n` can't be negative here, so the upper bound is the only one left to test, in this case
      // and in those below.
      if (n >= ColorBubbleTypeCount) return outOfRange("ColorBubbleType", ColorBubbleTypeCount);
      out.tile = BubbleTileInfo{static_cast<ColorBubbleType>(n), cover};
      break;
    case 'r':
      if (n >= RandomBubbleTypeCount) return outOfRange("RandomBubbleType", RandomBubbleTypeCount);
      out.tile = RandomBubbleTileInfo{static_cast<RandomBubbleType>(n), cover};
      break;
    case 's':
      if (n >= BlockerBubbleTypeCount) return outOfRange("BlockerBubbleType", BlockerBubbleTypeCount);
      out.tile = BlockerTileInfo{static_cast<BlockerBubbleType>(n)};
      break;
    case 'b':
      if (n >= BoosterBubbleTypeCount) return outOfRange("BoosterBubbleType", BoosterBubbleTypeCount);
      out.tile = BoosterTileInfo{static_cast<BoosterBubbleType>(n)};
      break;
    case 'f':
      if (n >= CollectableBubbleTypeCount) return outOfRange("CollectableBubbleType", CollectableBubbleTypeCount);
      out.tile = CollectableTileInfo{static_cast<CollectableBubbleType>(n)};
      break;
    // Reached by tokens such as "x3", where the number is readable but the letter is not a known
    // kind.
    default: return unknown();
  }
  out.ok = true;
  return out;
}

// The inverse of ParseTileToken for a filled slot: colour bubble 7 under Ice gives "c7i". A cover
// type other than Ice or Cloud adds no letter, so a value added to CoverType needs a letter both
// here and in the parser.
std::string TileToken(const TileInfo& tile) {
  auto coverSuffix = [](Quorrel::CoverType cover) -> std::string {
    switch (cover) {
      case Quorrel::CoverType::Ice: return "i";
      case Quorrel::CoverType::Cloud: return "k";
      default: return "";
    }
  };
  auto number = [](auto e) { return std::to_string(static_cast<int32_t>(e)); };
  return std::visit(Overloaded{
                        [&](const BubbleTileInfo& t) { return "c" + number(t.Type) + coverSuffix(t.CoverType); },
                        [&](const RandomBubbleTileInfo& t) { return "r" + number(t.Type) + coverSuffix(t.CoverType); },
                        [&](const BlockerTileInfo& t) { return "s" + number(t.BubbleType); },
                        [&](const BoosterTileInfo& t) { return "b" + number(t.BubbleType); },
                        [&](const CollectableTileInfo& t) { return "f" + number(t.Type); },
                    },
                    tile);
}

std::string TileToken(const std::optional<TileInfo>& tile) { return tile ? TileToken(*tile) : "."; }

// Counts from the bottom row: an even distance from it means a full row. With 4 rows and 11
// columns, rows 3 and 1 have 11 slots and rows 2 and 0 have 10. The Level constructor derives the
// same widths from the parity of the row count; if the two disagreed, tokens would no longer match
// the slots.
int BoardRowWidth(int rows, int columns, int row) {
  return ((rows - 1 - row) % 2 == 0) ? columns : columns - 1;
}

// Reports failures through `error`, not by exception: exactly one of `level` and `error` is
// filled. The parsed document stays alive through the whole read, as the helpers hold references
// into it.
ParseOutcome TryParseLevel(std::string_view jsonText, std::string_view sourceName) {
  ParseOutcome outcome;
  const Platform::JsonText::Parsed parsed = Platform::JsonText::Parse(jsonText);
  if (!parsed) {
    outcome.error = "level file " + std::string(sourceName) + ": " + parsed.Error();
    return outcome;
  }
  try {
    // Failure does not derive from std::exception, so it needs its own handler below; the second
    // one takes what the JSON or standard library throws.
    outcome.level = std::make_shared<LevelInfo>(ReadLevel(*parsed.document));
  } catch (const Failure& f) {
    outcome.error = "level file " + std::string(sourceName) + ": " + f.place + ": " + f.reason;
  } catch (const std::exception& e) {
    outcome.error = "level file " + std::string(sourceName) + ": cannot be read: " + e.what();
  }
  return outcome;
}

// Returns null on failure, once the error has been logged, so callers have to test the result.
std::shared_ptr<LevelInfo> ParseLevel(std::string_view jsonText, std::string_view sourceName) {
  ParseOutcome outcome = TryParseLevel(jsonText, sourceName);
  if (!outcome.level) Platform::Debug::LogError(outcome.error);
  return outcome.level;
}

// The field names and kind strings have to match those ReadGoal accepts, because it refuses
// unknown ones. ordered_json keeps insertion order, which puts `kind` first in the text.
nlohmann::ordered_json ToJson(const LevelGoal& goal) {
  using oj = nlohmann::ordered_json;
  auto number = [](auto e) { return static_cast<int32_t>(e); };
  return std::visit(
      Overloaded{
          [&](const CollectBubblesGoal& g) {
            return oj{{"kind", "CollectBubbles"}, {"Type", number(g.Type)}, {"Amount", g.Amount}};
          },
          [&](const CollectCollectablesGoal& g) {
            return oj{{"kind", "CollectCollectables"}, {"Type", number(g.Type)}, {"Amount", g.Amount}};
          },
          [&](const CollectLeavesGoal& g) { return oj{{"kind", "CollectLeaves"}, {"Amount", g.Amount}}; },
          [&](const CollectRandomBubblesGoal& g) {
            return oj{{"kind", "CollectRandomBubbles"},
                      {"Type", number(g.Type)},
                      {"ConcreteType", number(g.ConcreteType)},
                      {"Amount", g.Amount}};
          },
      },
      goal);
}

// The order of the assignments below is the order of the fields in the file. A field added here
// also needs a place in ReadLevel and in its list of known names, or the reader will refuse the
// written file.
nlohmann::ordered_json ToJson(const LevelInfo& level) {
  using oj = nlohmann::ordered_json;
  auto colours = [](const std::vector<ColorBubbleType>& list) {
    oj out = oj::array();
    for (ColorBubbleType c : list) out.push_back(static_cast<int32_t>(c));
    return out;
  };
  oj tiles = oj::array();
  for (const LevelRow& row : level.Tiles) {
    oj tokens = oj::array();
    for (const auto& tile : row.Tiles) tokens.push_back(TileToken(tile));
    tiles.push_back(std::move(tokens));
  }
  oj goals = oj::array();
  for (const LevelGoal& g : level.Goals) goals.push_back(ToJson(g));

  oj doc = oj::object();
  doc["Number"] = level.Number;
  doc["Rows"] = level.Rows;
  doc["Columns"] = level.Columns;
  doc["NumBubbles"] = level.NumBubbles;
  doc["Star1Score"] = level.Star1Score;
  doc["Star2Score"] = level.Star2Score;
  doc["Star3Score"] = level.Star3Score;
  // Can be left out because the reader treats this field as optional. The other optional fields
  // are written even when empty or false.
  if (!level.BackgroundSprite.empty()) doc["BackgroundSprite"] = level.BackgroundSprite;
  doc["Tiles"] = std::move(tiles);
  doc["AvailableColors"] = colours(level.AvailableColors);
  doc["predefinedColors"] = colours(level.predefinedColors);
  doc["Goals"] = std::move(goals);
  doc["IsSuperAimAvailable"] = level.IsSuperAimAvailable;
  doc["IsRainbowBombAvailable"] = level.IsRainbowBombAvailable;
  doc["IsHorizontalBombAvailable"] = level.IsHorizontalBombAvailable;
  doc["IsCircleBombAvailable"] = level.IsCircleBombAvailable;
  return doc;
}

// Follows the order ToJson produced and writes the outer object by hand, as dump() would put
// either everything on one line or every token on its own. Values still go through dump(), which
// takes care of quoting and escaping.
std::string ToText(const LevelInfo& level) {
  const nlohmann::ordered_json doc = ToJson(level);
  std::string out = "{\n";
  bool first = true;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += "  " + nlohmann::ordered_json(it.key()).dump() + ": ";
    // An empty list takes the one-line path and comes out as [].
    const bool listOfLines = (it.key() == "Tiles" || it.key() == "Goals") && !it.value().empty();
    if (!listOfLines) {
      out += it.value().dump();
      continue;
    }
    out += "[\n";
    for (size_t i = 0; i < it.value().size(); ++i) {
      out += "    " + it.value()[i].dump();
      // JSON allows no comma after the last element, so the final entry gets just the line break.
      out += (i + 1 < it.value().size()) ? ",\n" : "\n";
    }
    out += "  ]";
  }
  out += "\n}\n";
  return out;
}

// Hashes the size followed by the compact Tiles text, such as 2x3[["c0","."],["c1","c1","c2"]]. A
// change to the token spelling therefore changes the fingerprints of boards that did not change,
// and surplus tokens at the end of a row count as well although they are never placed.
std::string BoardFingerprint(const LevelInfo& level) {
  const std::string board =
      std::to_string(level.Rows) + "x" + std::to_string(level.Columns) + ToJson(level)["Tiles"].dump();
  // FNV-1a, 64 bits: stable across compilers and runs, which std::hash is not.
  uint64_t h = 0xcbf29ce484222325ull;
  // Bytes are taken as unsigned, since a negative char would be sign-extended and flip the upper
  // bits of the hash. The order matters too: FNV-1a mixes in the byte first and multiplies after,
  // with the product wrapping at 64 bits.
  for (const unsigned char c : board) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  // Sixteen digits and the terminating zero; the format pads with leading zeros, so the length is
  // the same for small hashes.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace Quorrel::LevelFormat
