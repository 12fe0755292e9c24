#pragma once
// Shapes: the outline of a board, as the set of slots that hold something at the start. Every
// outline is anchored: each slot reaches row 0 through other slots, adding a stem (a path to the
// top) where a picture would otherwise float.
#include <vector>

#include "Board.h"
#include "Plan.h"
#include "Rng.h"

namespace Quorrel::Levelgen {

using Mask = std::vector<std::vector<bool>>;

Mask ShapeMask(const Board& board, Shape shape, bool symmetric, Rng& rng);

// Adds the fewest straight stems that tie every part of the mask to row 0.
void AnchorToTop(const Board& board, Mask& mask);
// Marks the mirror image of every slot too.
void MirrorMask(const Board& board, Mask& mask);
int MaskCount(const Mask& mask);

}  // namespace Quorrel::Levelgen
