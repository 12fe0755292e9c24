#include "Plan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Rng.h"

namespace Quorrel::Levelgen {

std::string_view ShapeName(Shape shape) {
  static constexpr std::array<std::string_view, 16> names = {
      "block",   "hanging triangle", "diamond", "heart",     "ring",      "arch", "chandeliers", "waves",
      "curtains", "chevron",         "cross",   "honeycomb", "hourglass", "face", "ladder",      "cup"};
  return names[static_cast<size_t>(shape)];
}

std::string_view PaintName(Paint paint) {
  static constexpr std::array<std::string_view, 6> names = {"clumps", "stripes", "columns", "rings", "diagonals", "halves"};
  return names[static_cast<size_t>(paint)];
}

namespace {

constexpr int ShapeCount = 16;
constexpr int CycleLength = 5;
// Position in the five-level cycle: a breather first, the peak last.
constexpr std::array<double, CycleLength> CycleOffset = {-0.08, 0.0, 0.05, 0.10, 0.22};

int CyclePosition(int number) { return (number - 1) % CycleLength; }

// The slow rise under the sawtooth; it levels off into the loop range so that replayed levels
// stay at one steady, fair height.
double Trend(int number) {
  const int n = std::min(number, LoopStart);
  const double rise = 0.12 + 0.46 * (1.0 - std::exp(-(n - 1) / 140.0));
  const double loopWave = number > LoopStart ? 0.02 * std::sin((number - LoopStart) / 9.0) : 0.0;
  return rise + loopWave;
}

bool IsIntroduction(int number) {
  for (Kind k : AllKinds)
    if (IntroductionLevel(k) == number) return true;
  return false;
}

std::optional<Kind> IntroducedAt(int number) {
  for (Kind k : AllKinds)
    if (IntroductionLevel(k) == number) return k;
  return std::nullopt;
}

// Each run of 16 levels shows every picture once, in an order of its own.
Shape ShapeFor(int number) {
  if (number <= 10) {
    // Level 2 hangs pillars to drop with bank shots, level 4 is a dense picture for the energy
    // ball's blast, level 8 hangs clusters on stems for the rocket to cut.
    static constexpr std::array<Shape, 10> first = {Shape::Block, Shape::Arch, Shape::Waves, Shape::Heart, Shape::HangingTriangle,
                                                    Shape::Cup, Shape::Diamond, Shape::Chandeliers, Shape::Face, Shape::Honeycomb};
    return first[static_cast<size_t>(number - 1)];
  }
  auto cycle = [](int block) {
    std::vector<Shape> order;
    for (int i = 0; i < ShapeCount; ++i) order.push_back(static_cast<Shape>(i));
    Rng rng(LevelSeed(block, false) ^ 0x5A4Bull);
    rng.Shuffle(order);
    return order;
  };
  const int block = (number - 11) / ShapeCount;
  const int index = (number - 11) % ShapeCount;
  std::vector<Shape> order = cycle(block);
  if (block > 0 && order.front() == cycle(block - 1).back()) std::swap(order.front(), order.back());
  return order[static_cast<size_t>(index)];
}

int ColoursFor(int number, double difficulty, bool hard) {
  int base = number <= 12 ? 3 : number <= 45 ? 4 : number <= 150 ? 5 : number <= 300 ? (hard ? 6 : 5) : 6;
  if (IsIntroduction(number)) base = std::min(base, number <= 40 ? 3 : 4);
  if (CyclePosition(number) == 0 && number > 12) base -= 1;
  if (difficulty < 0.2) base = std::min(base, 3);
  return std::clamp(base, 3, 6);
}

int RowsFor(int number, bool hard, Rng& rng) {
  if (number <= 10) return 6 + number / 3;
  if (IsIntroduction(number)) return 8 + std::min(2, number / 30);
  // Now and then a tall board that scrolls; more of them, and taller, later on.
  if (number >= 30 && number % 7 == 3)
    return std::min(25, 16 + static_cast<int>(std::lround(9.0 * std::min(1.0, (number - 30) / 300.0))) + rng.Int(-1, 0));
  const int base = 7 + static_cast<int>(std::lround(8.0 * (1.0 - std::exp(-number / 150.0))));
  return std::clamp(base + (hard ? 2 : 0) + rng.Int(-1, 1), 6, 25);
}

std::vector<Kind> KindsFor(int number, double difficulty, Rng& rng) {
  if (auto intro = IntroducedAt(number)) return {*intro};
  std::vector<Kind> unlocked;
  for (Kind k : AllKinds)
    if (IntroductionLevel(k) < number) unlocked.push_back(k);
  if (unlocked.empty()) return {};
  std::vector<Kind> chosen;
  // The newest kind comes back on most of the levels right after its introduction.
  const Kind newest = unlocked.back();
  if (number - IntroductionLevel(newest) <= 8 && rng.Chance(0.7)) chosen.push_back(newest);
  const int wanted = std::min(static_cast<int>(unlocked.size()),
                              static_cast<int>(std::floor(0.4 + 2.6 * difficulty + rng.Real() * 0.9)));
  std::vector<Kind> pool = unlocked;
  rng.Shuffle(pool);
  for (Kind k : pool) {
    if (static_cast<int>(chosen.size()) >= wanted) break;
    if (std::find(chosen.begin(), chosen.end(), k) == chosen.end()) chosen.push_back(k);
  }
  return chosen;
}

Paint PaintFor(Shape shape, int number, Rng& rng) {
  if (number <= 10) return Paint::Clumps;
  if (shape == Shape::Face || shape == Shape::Heart) return rng.Chance(0.5) ? Paint::Halves : Paint::Clumps;
  if (shape == Shape::Ring || shape == Shape::Diamond) return rng.Chance(0.5) ? Paint::Rings : Paint::Clumps;
  const double roll = rng.Real();
  if (roll < 0.45) return Paint::Clumps;
  if (roll < 0.60) return Paint::Stripes;
  if (roll < 0.72) return Paint::Columns;
  if (roll < 0.84) return Paint::Diagonals;
  if (roll < 0.92) return Paint::Rings;
  return Paint::Halves;
}

}  // namespace

double CurveDifficulty(int number) {
  const int k = CyclePosition(number);
  // Early peaks are gentle: the sawtooth grows to full height over the first twenty levels.
  const double swing = std::min(1.0, number / 20.0);
  double d = Trend(number) + CycleOffset[static_cast<size_t>(k)] * swing;
  if (number % 50 == 0) d += 0.05;
  if (IsIntroduction(number)) d = std::min(d, Trend(number) - 0.1);
  if (number <= 4) d = 0.02 * number;
  return std::clamp(d, 0.02, 0.95);
}

bool CurveHard(int number) { return number >= 10 && CyclePosition(number) == CycleLength - 1; }

LevelPlan PlanLevel(int number) {
  LevelPlan plan;
  plan.number = number;
  plan.seed = LevelSeed(number, false);
  Rng rng(plan.seed);
  plan.difficulty = CurveDifficulty(number);
  plan.hard = CurveHard(number);
  plan.introduces = IntroducedAt(number);
  plan.colours = ColoursFor(number, plan.difficulty, plan.hard);
  plan.rows = RowsFor(number, plan.hard, rng);
  plan.shape = ShapeFor(number);
  // An introduction shows its kind on a full, plain board.
  if (plan.introduces) {
    static constexpr std::array<Shape, 4> plain = {Shape::Block, Shape::HangingTriangle, Shape::Waves, Shape::Heart};
    plan.shape = plain[static_cast<size_t>(number / 10) % plain.size()];
  }
  plan.paint = plan.introduces ? Paint::Clumps : PaintFor(plan.shape, number, rng);
  plan.symmetric = number <= 10 || plan.paint == Paint::Halves || plan.paint == Paint::Rings || rng.Chance(0.7);
  plan.clumpSize = 5.5 - 2.5 * plan.difficulty;
  plan.scatter = std::max(0.0, (plan.difficulty - 0.35) * 0.25);
  plan.kinds = KindsFor(number, plan.difficulty, rng);
  return plan;
}

LevelPlan PlanDaily(int day) {
  LevelPlan plan;
  plan.number = day;
  plan.daily = true;
  plan.seed = LevelSeed(day, true);
  Rng rng(plan.seed);
  // A week-long wave: gentle at the start of each week, a stiffer challenge at its end.
  const int weekday = (day - 1) % 7;
  plan.difficulty = 0.30 + 0.05 * weekday + rng.Real() * 0.04;
  plan.hard = weekday == 6;
  plan.colours = plan.difficulty < 0.4 ? 4 : 5;
  plan.rows = 9 + weekday + rng.Int(0, 2);
  plan.shape = static_cast<Shape>((day * 5) % ShapeCount);
  plan.paint = PaintFor(plan.shape, 100, rng);
  plan.symmetric = plan.paint == Paint::Halves || plan.paint == Paint::Rings || rng.Chance(0.7);
  plan.clumpSize = 5.5 - 2.5 * plan.difficulty;
  plan.scatter = std::max(0.0, (plan.difficulty - 0.35) * 0.25);
  // Daily levels are open to every player, so they keep to the kinds met in the first fifty levels.
  static const std::vector<Kind> dailyKinds = {Kind::Stone, Kind::LineBomb, Kind::Bomb, Kind::Ice};
  std::vector<Kind> pool = dailyKinds;
  rng.Shuffle(pool);
  pool.resize(static_cast<size_t>(rng.Int(1, 2)));
  plan.kinds = pool;
  return plan;
}

}  // namespace Quorrel::Levelgen
