#pragma once
// EditorFields: the side panel's text fields, read and written. Each parser takes what a designer
// typed and gives the value or a line saying what is wrong with it; the writers give the text the
// field shows for a level, so a field always reads back what the level holds.
//
//   whole numbers  "30"
//   colour lists   "1, 3, 3, 5"  (colour numbers 0-9, as the level file writes them)
//   goals          "c3 x5, r0 x4, f0 x2, leaf x3"  (the board token of what is collected)
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/LevelInfo.h"

namespace Quorrel::EditorFields {

template <class T> struct Parsed {
  bool ok = false;
  T value{};
  std::string error;  // names the field and what it takes
};

Parsed<int> WholeNumber(std::string_view field, std::string_view text, int min, int max);
Parsed<std::vector<ColorBubbleType>> ColourList(std::string_view field, std::string_view text);
Parsed<std::vector<LevelGoal>> Goals(std::string_view text);

std::string ColourListText(const std::vector<ColorBubbleType>& colours);
std::string GoalsText(const std::vector<LevelGoal>& goals);

}  // namespace Quorrel::EditorFields
