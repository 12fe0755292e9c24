#pragma once
// Estimate: a quick greedy play-through of a board with perfect aim and always the wanted colour.
// Each step bursts the exposed group (or sets off the exposed booster) that clears most per shot,
// drops what floats, breaks stones, lifts ice and colours clones as the game's rules do. It is an
// optimistic yardstick, not the bot: the budget and star heuristics scale it by how hard the level
// is meant to be.
#include "Board.h"

namespace Quorrel::Levelgen {

struct Estimate {
  int colourBubbles = 0;  // coloured bubbles on the board at the start
  int groups = 0;         // same-coloured groups at the start
  int groupShots = 0;     // shots to burst every starting group on its own (1 each, 2 for a single)
  int shots = 0;          // shots the greedy run needed
  int burst = 0;          // bubbles burst in it, its own shots included
  int dropped = 0;        // bubbles that fell
  bool cleared = false;   // the greedy run cleared every coloured bubble
};

Estimate EstimateBoard(const Board& board);

}  // namespace Quorrel::Levelgen
