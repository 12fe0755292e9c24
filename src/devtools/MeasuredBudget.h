#pragma once
// MeasuredBudget: a level's shot budget and star thresholds from bot runs played without a shot
// limit, each until the board was clear. levelgen tunes the built-in levels with it and the
// editor's estimate tunes a designer's level with it, so both get the same figures from the
// same runs.
#include <array>
#include <optional>
#include <vector>

#include "board/LevelInfo.h"

namespace Quorrel {

// Points per bubble (DefaultBubbleScore, FallBubbleScore, ShootBubbleScore of the game
// configuration): burst on the board, fallen, and each unused shot at the end.
struct BubbleScores {
  int bubble = 10;
  int fall = 20;
  int shot = 50;
};

struct ShotBudget {
  int numBubbles = 0;
  int star1 = 0;
  int star2 = 0;
  int star3 = 0;
};

// One bot run of a level played without a shot limit until the board was clear.
struct ClearedRun {
  int shots = 0;  // shots it took to clear the board
  int score = 0;  // score before the end-of-level bonus for unused shots
};

// The fewest shots a measured budget may have: on levels 1–10, and on the others.
inline constexpr int kTutorialMinShots = 10;
inline constexpr int kMinShots = 8;
// A run's score is kept under this, so thresholds computed from it (and a step above them)
// still fit in int.
inline constexpr int kMaxRunScore = 1000000000;

// The score a cleared run ends with under `budget`: each unused shot bursts for the shot score,
// and so does the bubble still waiting in the second slot when the bonus starts.
int FinalScore(const ClearedRun& run, int budget, const BubbleScores& scores);
// The run wins a level of `budget` shots and `star1` points: its shots fit, and its final score
// earns the first star (a board cleared below it counts as a loss).
bool WinsAt(const ClearedRun& run, int budget, int star1, const BubbleScores& scores);

// The fewest shots (at least `minShots`) that let `targetWinRate` of all runs win, counting the
// `uncleared` runs as needing more than any budget, and the star thresholds of the runs that
// budget lets win. nullopt when no run cleared the board.
std::optional<ShotBudget> MeasuredBudget(const std::vector<ClearedRun>& cleared, int uncleared, double targetWinRate,
                                         int minShots, int colourBubbles, const BubbleScores& scores);

// Coloured bubbles a level starts with: its coloured slots and its random ones.
int ColourBubbleCount(const LevelInfo& level);

}  // namespace Quorrel
