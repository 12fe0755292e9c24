#include "Generator.h"

#include <algorithm>
#include <cstdlib>

#include "Board.h"
#include "Features.h"
#include "Goals.h"
#include "Painter.h"
#include "Rng.h"
#include "Shapes.h"

namespace Quorrel::Levelgen {

namespace {

constexpr int MinOutline = 30;
constexpr int MinColourCount = 4;

std::vector<ColorBubbleType> PresentColours(const Board& board, const std::vector<ColorBubbleType>& palette) {
  const std::vector<int> counts = ColourCounts(board, palette);
  std::vector<ColorBubbleType> present;
  for (size_t i = 0; i < palette.size(); ++i)
    if (counts[i] > 0) present.push_back(palette[i]);
  return present;
}

// Colours of the lowest bubbles, nearest the centre line first, each once: what a straight
// shot from the launcher meets.
std::vector<ColorBubbleType> BottomColoursFromCentre(const Board& board) {
  std::vector<Slot> slots = board.Occupied();
  const int centre = board.Columns() - 1;
  std::stable_sort(slots.begin(), slots.end(), [&](Slot a, Slot b) {
    if (a.row != b.row) return a.row > b.row;
    return std::abs(board.HalfX(a) - centre) < std::abs(board.HalfX(b) - centre);
  });
  const int lowest = slots.empty() ? 0 : slots.front().row;
  std::vector<ColorBubbleType> out;
  for (Slot s : slots) {
    if (s.row < lowest - 1) break;
    if (auto colour = ColourOf(board.At(s)); colour && std::find(out.begin(), out.end(), *colour) == out.end())
      out.push_back(*colour);
  }
  return out;
}

std::vector<ColorBubbleType> TutorialShots(const Board& board, const LevelPlan& plan, const std::vector<ColorBubbleType>& colours) {
  if (plan.daily) return {};
  const std::vector<ColorBubbleType> bottom = BottomColoursFromCentre(board);
  if (bottom.empty()) return {};
  // Level 1: the first shots straight up burst the groups right above the launcher.
  if (plan.number == 1) return bottom;
  // Level 3: the loaded bubble fits nothing low down, the next one fits the centre: swap them.
  if (plan.number == 3) {
    ColorBubbleType misfit = bottom.back();
    for (ColorBubbleType c : colours)
      if (std::find(bottom.begin(), bottom.end(), c) == bottom.end()) misfit = c;
    if (misfit == bottom.front() && colours.size() > 1) misfit = colours.front() == bottom.front() ? colours[1] : colours.front();
    return {misfit, bottom.front(), bottom.front()};
  }
  return {};
}

// Empty rows at the bottom only push the board away from the launcher. They go in pairs, since the
// row widths are anchored at the bottom row and an odd cut would shift every row.
Board WithoutEmptyBottomRows(const Board& board) {
  int empty = 0;
  for (int r = board.Rows() - 1; r > 0; --r) {
    bool blank = true;
    for (int c = 0; c < board.Width(r); ++c) blank = blank && board.Empty({r, c});
    if (!blank) break;
    ++empty;
  }
  const int keep = board.Rows() - (empty - empty % 2);
  if (keep == board.Rows()) return board;
  Board trimmed(keep, board.Columns());
  trimmed.ForEach([&](Slot s) { trimmed.At(s) = board.At(s); });
  return trimmed;
}

}  // namespace

Generated Generate(const LevelPlan& plan, const Scores& scores, const Report* report, int attempt) {
  Rng rng(plan.seed + static_cast<uint64_t>(attempt) * 0x632BE59BD9B4E019ull);
  Board board(plan.rows, BoardColumns);
  const std::vector<ColorBubbleType> palette = ChoosePalette(plan.colours, rng);
  // Every outline but the waves is a mirror image, even where the colours are not.
  const bool mirrored = plan.symmetric || plan.shape != Shape::Waves;
  Mask mask = ShapeMask(board, plan.shape, mirrored, rng);
  if (MaskCount(mask) < MinOutline) mask = ShapeMask(board, Shape::Block, mirrored, rng);
  PaintBoard(board, mask, plan, palette, rng);
  PlaceFeatures(board, plan, rng);
  TopUpColours(board, palette, MinColourCount, rng);
  board = WithoutEmptyBottomRows(board);

  Generated out;
  out.level = board.ToLevelInfo();
  LevelInfo& level = out.level;
  level.Number = plan.number;
  level.AvailableColors = PresentColours(board, palette);
  level.predefinedColors = TutorialShots(board, plan, level.AvailableColors);
  level.Goals = ChooseGoals(board, plan, level.AvailableColors, rng);
  // The game screen unlocks each aid by level number; the record says the same.
  level.IsCircleBombAvailable = plan.daily || plan.number >= 4;
  level.IsSuperAimAvailable = plan.daily || plan.number >= 8;
  level.IsHorizontalBombAvailable = plan.daily || plan.number > 11;
  level.IsRainbowBombAvailable = plan.daily || plan.number > 13;

  out.estimate = EstimateBoard(board);
  Budget budget = HeuristicBudget(plan, out.estimate, scores);
  if (report) {
    if (const LevelReport* runs = FindReport(*report, plan, level))
      if (auto measured = ReportBudget(plan, out.estimate, *runs, scores)) {
        budget = *measured;
        out.fromReport = true;
      }
  }
  level.NumBubbles = budget.numBubbles;
  level.Star1Score = budget.star1;
  level.Star2Score = budget.star2;
  level.Star3Score = budget.star3;
  return out;
}

}  // namespace Quorrel::Levelgen
