#pragma once
// Generator: one level from its plan: outline, paint, features, colours, goals, budget.
#include <cstdint>

#include "Budget.h"
#include "Estimate.h"
#include "Plan.h"

namespace Quorrel::Levelgen {

struct Generated {
  LevelInfo level;
  Estimate estimate;
  bool fromReport = false;  // budget and stars came from the bot report
};

// `attempt` re-rolls the board (a duplicate of an earlier level is generated again with the next
// attempt); 0 is the level's own seed.
Generated Generate(const LevelPlan& plan, const Scores& scores, const Report* report, int attempt);

}  // namespace Quorrel::Levelgen
