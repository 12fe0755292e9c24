#pragma once
// Plan: what a level should be before any slot is filled: its difficulty on the curve, board
// size, colour count, picture, paint and the special kinds it carries. Every choice is derived
// from the level number and its seed, so the same number always plans the same level.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "board/KindIntroductions.h"

namespace Quorrel::Levelgen {

inline constexpr int LevelCount = 580;
inline constexpr int DailyCount = 31;
inline constexpr int LoopStart = 400;
inline constexpr int LoopEnd = 580;
inline constexpr int BoardColumns = 11;

// Special content a level can carry, each with the level where players first meet it (shared
// with levelcheck).
using LevelKinds::AllKinds;
using LevelKinds::IntroductionLevel;
using LevelKinds::Kind;
using LevelKinds::KindName;

enum class Shape {
  Block, HangingTriangle, Diamond, Heart, Ring, Arch, Chandeliers, Waves, Curtains, Chevron, Cross,
  Honeycomb, Hourglass, Face, Ladder, Cup
};
std::string_view ShapeName(Shape shape);

enum class Paint { Clumps, Stripes, Columns, Rings, Diagonals, Halves };
std::string_view PaintName(Paint paint);

struct LevelPlan {
  int number = 0;        // level number, or the day of the month for a daily level
  bool daily = false;
  uint64_t seed = 0;
  double difficulty = 0;  // 0 gentlest … 1 hardest: the curve's value at this level
  bool hard = false;      // a peak of the sawtooth, shown to the bot and the tuner as such
  int rows = 6;
  int colours = 3;
  Shape shape = Shape::Block;
  Paint paint = Paint::Clumps;
  bool symmetric = true;
  double clumpSize = 8;      // target bubbles per same-coloured group
  double scatter = 0;        // share of bubbles recoloured at random after painting
  std::optional<Kind> introduces;
  std::vector<Kind> kinds;   // special content to place (the introduced kind included)
};

// The planned difficulty of a numbered level (the curve recorded in README.md).
double CurveDifficulty(int number);
bool CurveHard(int number);

LevelPlan PlanLevel(int number);
LevelPlan PlanDaily(int day);

}  // namespace Quorrel::Levelgen
