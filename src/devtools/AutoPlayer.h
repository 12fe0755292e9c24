#pragma once
// AutoPlayer: the level-playing bot that tunes the levels. It plays through the real scene, the
// launcher's own prediction and the real rules: before each shot it sweeps the allowed aims
// (straight up to flat bank shots off the walls) through the aiming controller, scores every
// predicted landing for the loaded colour and for the one waiting in the secondary slot (the
// bubbles a match bursts, what then falls, bursts a goal still needs, a near miss that builds a
// group), swaps when the waiting colour does better, and fires through the real input path at
// the middle of the best landing's span of aims, plus its skill's aim error.
//
// The bot never touches the orbs or the bought boosters: a tuned level must be winnable without
// them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelInfo.h"

namespace Quorrel::Platform {
class Engine;
}

namespace Quorrel {

class Bubble;
class ColorBubble;
class GameScreen;
class GameState;
class Level;

struct BotSkill {
  // Standard deviation of the aim error, in degrees at the launcher.
  float aimNoiseDegrees = 0.3f;
  // A careless shot now and then: the chance of taking the second-best landing instead.
  float slipChance = 0;

  // "good", "average" or a number of degrees of aim noise; nullopt for anything else.
  static std::optional<BotSkill> Parse(std::string_view text);
};

struct BotRunOptions {
  BotSkill skill;
  // Play on until the board is clear, however many shots it takes; the score is read when the
  // board clears, before the bonus for unused shots. This is how budgets are measured.
  bool noShotLimit = false;
  int maxShots = 300;         // a run that needs more is not cleared
  float settleTimeout = 60;   // game seconds one wait may take
};

struct BotRun {
  bool cleared = false;  // the board was cleared of coloured bubbles
  bool won = false;      // the level ended won (never with noShotLimit)
  int shots = 0;         // shots fired; swaps are free
  int score = 0;         // the final score, or with noShotLimit the score when the board cleared
  int stars = 0;         // by the level's thresholds, 0 on a loss
  long long frames = 0;  // frames simulated
  std::string error;     // set when the run could not be played to its end
};

struct BotChoice {
  float degrees = 90;  // aim, degrees from +x at the launcher
  bool swap = false;   // the secondary slot's colour first
  float value = 0;
};

namespace AutoPlayer {

// Plays one run of `level` on `engine` (services set up, a back end attached): the in-level
// scene is built afresh, the store is emptied first so no run sees another's progress, and the
// process-wide random stream should be seeded by the caller.
BotRun PlayRun(Platform::Engine& engine, const LevelInfo& level, const BotRunOptions& options);

// The best shot the launcher offers now; nullopt when nothing is loaded or no aim lands.
std::optional<BotChoice> Choose(GameScreen& screen, const BotSkill& skill);

// What landing a bubble of `record`'s colour in slot (row, column) is worth on `level` as it
// stands. `record` is a detached bubble record; its colour, row and column are overwritten.
float LandingValue(const Level& level, const GameState& state, const LevelInfo& info, ColorBubble& record,
                   ColorBubbleType color, int row, int column);

// Bubbles that would fall once `removed` left the board: not joined to the top row through the
// rest, and not in a group holding a sticky bubble.
int CountDetached(const Level& level, const std::vector<const Bubble*>& removed);

}  // namespace AutoPlayer

}  // namespace Quorrel
