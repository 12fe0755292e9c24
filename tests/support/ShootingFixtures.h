#pragma once
// Level records for the shooting tests, written as pictures of the board: one string of
// level-file tokens per row, row 0 first. Boards are 11 columns wide; with an even row count
// row 0 is a short row of 10 slots, with an odd count a full row of 11.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/LevelInfo.h"
#include "support/ShootingHarness.h"

namespace Quorrel::Testing {

struct LevelSketch {
  std::vector<std::string> rows;
  int number = 10;  // both orbs unlocked
  int shots = 20;
  std::vector<int> predefined = {7, 1, 3};
  int star1 = 0;
};

inline std::shared_ptr<LevelInfo> MakeLevel(const LevelSketch& sketch) {
  std::ostringstream json;
  json << R"({"Number": )" << sketch.number << R"(, "Rows": )" << sketch.rows.size()
       << R"(, "Columns": 11, "NumBubbles": )" << sketch.shots << R"(, "Star1Score": )" << sketch.star1
       << R"(, "Star2Score": )" << sketch.star1 + 1 << R"(, "Star3Score": )" << sketch.star1 + 2 << R"(, "Tiles": [)";
  for (size_t r = 0; r < sketch.rows.size(); ++r) {
    std::istringstream tokens(sketch.rows[r]);
    json << (r ? "," : "") << "[";
    bool first = true;
    for (std::string token; tokens >> token; first = false) json << (first ? "" : ",") << '"' << token << '"';
    json << "]";
  }
  json << R"(], "AvailableColors": [1, 3, 7, 9], "predefinedColors": [)";
  for (size_t i = 0; i < sketch.predefined.size(); ++i) json << (i ? "," : "") << sketch.predefined[i];
  json << R"(], "Goals": []})";
  return ShootingHarness::ParseLevel(json.str());
}

// A board with an uneven lower edge and a wide gap in the middle: shots land high and low, to
// the sides after bank shots, and next to bubbles of every colour.
inline LevelSketch MixedBoard() {
  return {{
              "c1 c3 c7 c9 c1 c3 c7 c9 c1 c3",
              "c3 c7 c9 c1 c3 c7 c9 c1 c3 c7 c9",
              "c7 c9 c1 c3 . . c9 c1 c3 c7",
              "c9 c1 c3 . . . . . c7 c9 c1",
              "c1 c3 . . . . . . c9 c1",
              "c3 . . . . . . . . . c7",
          },
          10, 30};
}

// Row 0 full and one lone bubble (blue) in the middle of row 3: head-on and glancing contacts.
inline LevelSketch LoneBubbleBoard() {
  return {{
              "c9 c9 c9 c9 c9 c9 c9 c9 c9 c9",
              ". . . . . . . . . . .",
              ". . . . . . . . . .",
              ". . . . . c1 . . . . .",
          },
          10, 20};
}

// Only row 0: every upward aim reaches the line below a tall top bar between the walls.
inline LevelSketch TopRowOnlyBoard() {
  return {{
              "c9 c9 c9 c9 c9 c9 c9 c9 c9 c9",
              ". . . . . . . . . . .",
          },
          10, 20};
}

}  // namespace Quorrel::Testing
