#pragma once
// ScreenLayoutInfo: the size of one bubble and of the whole board, in world units. The in-level
// screen fills it once per level from the measured bubble picture.
#include "board/GameplayConstants.h"

namespace Quorrel {

struct ScreenLayoutInfo {
  float TileWidth = 0;
  float TileHeight = 0;
  float TotalWidth = 0;   // TileWidth × Columns
  float TotalHeight = 0;  // TileHeight × Rows × TileHeightMultiplier

  static ScreenLayoutInfo ForBoard(float tileWidth, float tileHeight, int rows, int columns) {
    return {tileWidth, tileHeight, tileWidth * static_cast<float>(columns),
            tileHeight * static_cast<float>(rows) * GameplayConstants::TileHeightMultiplier};
  }
};

}  // namespace Quorrel
