#pragma once
// Features: places the level's special content on the painted board. An introduction level shows
// its kind plainly and in numbers; later levels mix a few kinds in smaller doses. Blockers never
// sit in the top row (iron there could never fall), and a symmetric board gets its features in
// mirrored pairs.
#include <vector>

#include "Board.h"
#include "Plan.h"
#include "Rng.h"

namespace Quorrel::Levelgen {

void PlaceFeatures(Board& board, const LevelPlan& plan, Rng& rng);

// Tops up any palette colour with fewer than `minimum` bubbles by recolouring a small patch of the
// most common colour, so every colour the level lists can be burst.
void TopUpColours(Board& board, const std::vector<ColorBubbleType>& palette, int minimum, Rng& rng);

}  // namespace Quorrel::Levelgen
