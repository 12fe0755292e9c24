#pragma once
// Whether a level goal is met by the level's counters. The goal widgets show and track goals;
// the end of a level is decided by the board, never by these.
#include "board/LevelInfo.h"

namespace Quorrel {

class GameState;

// CollectBubbles: that colour's burst tally ≥ Amount; CollectCollectables: that kind's tally;
// CollectLeaves: the leaf tally; CollectRandomBubbles: the tally of ConcreteType (the real colour
// the goal widget resolved the random slot to).
bool IsComplete(const LevelGoal& goal, const GameState& state);

}  // namespace Quorrel
