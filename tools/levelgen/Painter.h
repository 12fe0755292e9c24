#pragma once
// Painter: colours the outline. A paint style cuts the outline into regions (clumps, stripes,
// columns, rings, diagonals, halves); neighbouring regions take different colours, so a region is
// one group to burst, and its size is what makes a level gentle (big clumps) or demanding (small
// ones, with some scattered bubbles).
#include <vector>

#include "Board.h"
#include "Plan.h"
#include "Rng.h"
#include "Shapes.h"

namespace Quorrel::Levelgen {

// `count` distinct colours, the most readable ones most often.
std::vector<ColorBubbleType> ChoosePalette(int count, Rng& rng);

void PaintBoard(Board& board, const Mask& mask, const LevelPlan& plan, const std::vector<ColorBubbleType>& palette, Rng& rng);

// Colour bubbles of each palette colour on the board, in palette order.
std::vector<int> ColourCounts(const Board& board, const std::vector<ColorBubbleType>& palette);

}  // namespace Quorrel::Levelgen
