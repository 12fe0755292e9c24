/*
 * Turns colour counts into one or two collect goals, or none when even the commonest colour has
 * fewer than three bubbles.
 */
#include "Goals.h"

#include <algorithm>

#include "Painter.h"

namespace Quorrel::Levelgen {

std::vector<LevelGoal> ChooseGoals(const Board& board, const LevelPlan& plan, const std::vector<ColorBubbleType>& colours, Rng& rng) {
  const std::vector<int> counts = ColourCounts(board, colours);
  std::vector<size_t> candidates;
  for (size_t i = 0; i < colours.size(); ++i)
    if (counts[i] >= MinGoalColourCount) candidates.push_back(i);
  std::vector<LevelGoal> goals;
  if (candidates.empty()) {
    const size_t most = static_cast<size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    // With 8 bubbles this fallback asks for 4.
    if (counts[most] >= 3) goals.push_back(CollectBubblesGoal{colours[most], std::max(3, counts[most] / 2)});
    return goals;
  }
  rng.Shuffle(candidates);
  const bool two = candidates.size() >= 2 && (plan.daily || plan.number > 20) && rng.Chance(0.3 + 0.3 * plan.difficulty);
  for (size_t k = 0; k < (two ? 2u : 1u); ++k) {
    const size_t i = candidates[k];
    // Half the count is rounded down to a multiple of 5: 27 bubbles give 13, then a goal of 10.
    const int amount = std::max(5, (counts[i] / 2) / 5 * 5);
    goals.push_back(CollectBubblesGoal{colours[i], amount});
  }
  return goals;
}

}  // namespace Quorrel::Levelgen
