#include "devtools/MeasuredBudget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>

namespace Quorrel {

namespace {

double Quantile(std::vector<int> values, double q) {
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const size_t low = static_cast<size_t>(std::floor(at));
  const size_t high = std::min(values.size() - 1, low + 1);
  const double t = at - static_cast<double>(low);
  return values[low] * (1.0 - t) + values[high] * t;
}

int RoundNear(double value, int step) { return std::max(step, static_cast<int>(std::lround(value / step)) * step); }

}  // namespace

int FinalScore(const ClearedRun& run, int budget, const BubbleScores& scores) {
  const int64_t unused = int64_t{budget} - run.shots;
  const int64_t total = run.score + (unused > 0 ? (unused + 1) * scores.shot : 0);
  return static_cast<int>(std::min<int64_t>(total, 2 * int64_t{kMaxRunScore}));
}

bool WinsAt(const ClearedRun& run, int budget, int star1, const BubbleScores& scores) {
  return run.shots <= budget && FinalScore(run, budget, scores) >= star1;
}

std::optional<ShotBudget> MeasuredBudget(const std::vector<ClearedRun>& cleared, int uncleared, double targetWinRate,
                                         int minShots, int colourBubbles, const BubbleScores& scores) {
  if (cleared.empty()) return std::nullopt;
  std::vector<int> shots;
  for (const ClearedRun& run : cleared) shots.push_back(run.shots);
  std::sort(shots.begin(), shots.end());
  const size_t total = shots.size() + static_cast<size_t>(std::max(0, uncleared));
  // A run wins when its shots fit the budget: the budget is the fewest shots that let the target
  // share of all runs win (nearest rank). A board the bot cannot clear that often gets the most
  // any cleared run needed.
  const size_t rank = static_cast<size_t>(std::ceil(targetWinRate * static_cast<double>(total)));
  ShotBudget b;
  b.numBubbles = shots[std::min(std::max<size_t>(rank, 1), shots.size()) - 1];
  // No level is over in a handful of shots.
  b.numBubbles = std::max(b.numBubbles, minShots);

  std::vector<int> winning;
  for (const ClearedRun& run : cleared)
    if (run.shots <= b.numBubbles) winning.push_back(FinalScore(run, b.numBubbles, scores));
  // Every coloured bubble bursts or drops on a win and scores at least `bubble`, so a threshold
  // no higher than that lets every win earn its star (a cleared board under Star1Score loses).
  const int lowest = *std::min_element(winning.begin(), winning.end());
  b.star1 = std::max(10, std::min(lowest, colourBubbles * scores.bubble) / 10 * 10);
  b.star2 = RoundNear(Quantile(winning, 0.5), 10);
  b.star3 = RoundNear(Quantile(winning, 0.8), 10);
  b.star2 = std::max(b.star2, b.star1 + 10);
  b.star3 = std::max(b.star3, b.star2 + 10);
  return b;
}

int ColourBubbleCount(const LevelInfo& level) {
  int count = 0;
  for (const LevelRow& row : level.Tiles)
    for (const std::optional<TileInfo>& tile : row.Tiles)
      if (tile && (std::holds_alternative<BubbleTileInfo>(*tile) || std::holds_alternative<RandomBubbleTileInfo>(*tile)))
        ++count;
  return count;
}

}  // namespace Quorrel
