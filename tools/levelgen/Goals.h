#pragma once
// Goals: what the level asks the player to collect. Only colours with plenty of bubbles on the
// board get a goal, and the amount is about half of them: goals count bursts only (falling
// bubbles do not count), so a goal of every bubble would be a goal of never dropping any.
#include <vector>

#include "Board.h"
#include "Plan.h"
#include "Rng.h"

namespace Quorrel::Levelgen {

inline constexpr int MinGoalColourCount = 10;

std::vector<LevelGoal> ChooseGoals(const Board& board, const LevelPlan& plan, const std::vector<ColorBubbleType>& colours, Rng& rng);

}  // namespace Quorrel::Levelgen
