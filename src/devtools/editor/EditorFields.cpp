/*
 * Turns the text of the side panel's fields into level values and back. The list parsers split on
 * commas with Parts and read numbers with Number, which accepts a piece only when the whole of it
 * is a number. Parsing stops at the first bad piece with ok still false and error set; value may
 * then hold leftovers, so callers must test ok before using it. The pieces are views into the
 * caller's text, which must stay alive during the call.
 */
#include "devtools/editor/EditorFields.h"

#include <cctype>
#include <charconv>

#include "screens/Extensions.h"

namespace Quorrel::EditorFields {

namespace {

// The casts matter because isspace is undefined for negative values, which a plain char outside
// ASCII can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The comma-separated parts of `text`, trimmed; none for a blank text.
std::vector<std::string_view> Parts(std::string_view text) {
  std::vector<std::string_view> parts;
  if (Trim(text).empty()) return parts;
  size_t start = 0;
  while (true) {
    // An empty piece is kept, not skipped: "1,,3" gives "1", "" and "3", and "1, 3," ends with "".
    // Both list parsers refuse an empty piece, so a stray comma is reported.
    const size_t comma = text.find(',', start);
    parts.push_back(Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

bool Number(std::string_view text, int& out) {
  // from_chars stops at the first character that doesn't fit, so "12a" reads 12 but leaves end
  // short of the text and is refused. It takes no leading space, which is why callers trim first,
  // and a number too large for int comes back as an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

Parsed<int> WholeNumber(std::string_view field, std::string_view text, int min, int max) {
  Parsed<int> out;
  if (!Number(Trim(text), out.value) || out.value < min || out.value > max) {
    out.error = std::string(field) + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return out;
  }
  out.ok = true;
  return out;
}

Parsed<std::vector<ColorBubbleType>> ColourList(std::string_view field, std::string_view text) {
  Parsed<std::vector<ColorBubbleType>> out;
  for (std::string_view part : Parts(text)) {
    int colour = 0;
    if (!Number(part, colour) || colour < 0 || colour >= ColorBubbleTypeCount) {
      out.error = std::string(field) + ": \"" + std::string(part) + "\" is not a colour number from 0 to 9";
      return out;
    }
    out.value.push_back(static_cast<ColorBubbleType>(colour));
  }
  out.ok = true;
  return out;
}

Parsed<std::vector<LevelGoal>> Goals(std::string_view text) {
  Parsed<std::vector<LevelGoal>> out;
  for (std::string_view part : Parts(text)) {
    // The last x splits off the count: "leaf x3" gives "leaf" and 3, and "c3x5" works without the
    // space. With no x, or a count below 1, counted stays false and the piece ends at the error.
    const size_t x = part.find_last_of("xX");
    int amount = 0;
    const std::string_view what = x == std::string_view::npos ? part : Trim(part.substr(0, x));
    const bool counted = x != std::string_view::npos && Number(Trim(part.substr(x + 1)), amount) && amount >= 1;
    int type = 0;
    // A size of 2 leaves one character for the number, so type can't be negative and only its
    // upper bound is checked below.
    const bool numbered = what.size() == 2 && Number(what.substr(1), type);
    if (counted && numbered && what[0] == 'c' && type < ColorBubbleTypeCount) {
      out.value.push_back(CollectBubblesGoal{static_cast<ColorBubbleType>(type), amount});
    } else if (counted && numbered && what[0] == 'r' && type < RandomBubbleTypeCount) {
      out.value.push_back(CollectRandomBubblesGoal{static_cast<RandomBubbleType>(type), ColorBubbleType::Black, amount});
    } else if (counted && what == "f0") {
      out.value.push_back(CollectCollectablesGoal{CollectableBubbleType::Fish, amount});
    } else if (counted && what == "leaf") {
      out.value.push_back(CollectLeavesGoal{amount});
    } else {
      out.error = "Goals: \"" + std::string(part) + "\" is not a goal; write c3 x5 (colour), r0 x4 (random slot), "
                  "f0 x2 (collectables) or leaf x3";
      return out;
    }
  }
  out.ok = true;
  return out;
}

std::string ColourListText(const std::vector<ColorBubbleType>& colours) {
  std::string out;
  for (ColorBubbleType colour : colours) out += (out.empty() ? "" : ", ") + std::to_string(static_cast<int>(colour));
  return out;
}

std::string GoalsText(const std::vector<LevelGoal>& goals) {
  std::string out;
  for (const LevelGoal& goal : goals) {
    std::string part;
    if (const auto* g = std::get_if<CollectBubblesGoal>(&goal))
      part = Extensions::SignedCount("c", static_cast<int>(g->Type)) + Extensions::SignedCount(" x", g->Amount);
    if (const auto* g = std::get_if<CollectRandomBubblesGoal>(&goal))
      part = Extensions::SignedCount("r", static_cast<int>(g->Type)) + Extensions::SignedCount(" x", g->Amount);
    if (const auto* g = std::get_if<CollectCollectablesGoal>(&goal)) part = Extensions::SignedCount("f0 x", g->Amount);
    if (const auto* g = std::get_if<CollectLeavesGoal>(&goal)) part = Extensions::SignedCount("leaf x", g->Amount);
    out += (out.empty() ? "" : ", ") + part;
  }
  return out;
}

}  // namespace Quorrel::EditorFields
