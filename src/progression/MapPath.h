#pragma once
// MapPath: where the level buttons stand on the map, shared by the game and by the art generator,
// which paints the road of the landscape through the same points. Plain numbers only: the art
// generator builds without the game's libraries.
//
// Units are canvas units of the 1080-wide reference layout. The map's rows are cells of equal
// height stacked upward from the ground row (cell 0); the road runs like a snake, left to right
// on cell 1 (levels 1–6), right to left on cell 2, and so on, bending up at the ends. One
// landscape tile spans kTileRows cells, an even number, so every tile shows the same road.
#include <cmath>

namespace Quorrel::MapPath {

struct Point {
  float x = 0, y = 0;
};

inline constexpr float kRowHeight = 320;
inline constexpr float kColumnSpacing = 180;
inline constexpr int kButtonsPerRow = 6;
inline constexpr int kTileRows = 6;
inline constexpr float kTileHeight = kRowHeight * kTileRows;
inline constexpr float kTileWidth = 1080;

// Cells counted from the ground row: the even ones run right to left.
inline bool RunsLeftward(int cell) { return cell % 2 == 0; }

// The k-th button (0-based, in the road's direction) of a cell running left to right, from the
// cell's centre: a soft wave across the row.
inline Point ButtonAt(int k) {
  const float fk = static_cast<float>(k);
  return {(fk - 2.5f) * kColumnSpacing, 62 * std::sin(fk * 1.25f)};
}

// The same for any cell, mirrored on leftward cells.
inline Point ButtonInCell(int cell, int k) {
  Point p = ButtonAt(k);
  if (RunsLeftward(cell)) p.x = -p.x;
  return p;
}

}  // namespace Quorrel::MapPath
