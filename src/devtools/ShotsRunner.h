#pragma once
// The level designers' shot runner (--shots): plays a level headless by firing the given angles
// through the real input path, lets the board settle after each shot, and prints the board as
// level-file tokens, one grid row a line, then
//   score=N shots_left=N state=playing|won|lost|out_of_shots
// A level that cannot be loaded prints one line naming the file and the reason and gives 1.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Quorrel::Platform {
class Engine;
}

namespace Quorrel {

class GameScreen;
class Level;

struct ShotsOptions {
  std::string levelFile;     // --level-file FILE, or empty
  std::optional<int> level;  // --level N, used when there is no file
  std::vector<float> angles;  // degrees from +x, measured at the launcher
  // Game seconds each wait may take before the run gives up on the board settling.
  float settleTimeout = 60;
};

// Runs on `engine` (services set up, a back end attached). Returns the exit status.
int RunShots(Platform::Engine& engine, const ShotsOptions& options, std::ostream& out, std::ostream& err);

// Pieces of the run, for tests.
namespace Shots {
enum class State { Playing, Won, Lost, OutOfShots };
const char* StateName(State state);
State StateOf(const GameScreen& screen);
// The player may shoot now, or the level has reached a popup it waits on.
bool Settled(const GameScreen& screen);
// Steps until Settled or `maxSeconds` of game time; false on the time-out.
bool WaitUntilSettled(Platform::Engine& engine, float maxSeconds);
// Press above the launcher, drag towards `degrees`, release: one frame each. False when the
// launcher let no bubble go.
bool Fire(Platform::Engine& engine, GameScreen& screen, float degrees);
// A finger down and up at a screen point, one frame each (a tap on the swap slot, say).
void Tap(Platform::Engine& engine, Platform::Vector2 screenPoint);
// The board as level-file tokens, one row of Level::Tiles a line, and the summary line.
std::string Report(const GameScreen& screen);
}  // namespace Shots

}  // namespace Quorrel
