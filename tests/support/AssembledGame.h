#pragma once
// The game as the app assembles it, for scenario tests: a world whose engine is wired by the
// game's own assembly (host messages and network answers polled each frame), the in-level scene
// registered and loaded by it (with its sound object and music), and the process start-up after
// the first load. A piece the app leaves unwired is unwired here too.
//
// Frame pacing: headless worlds step exact 1/60 s frames; a FramePattern steps the frame times a
// phone gives instead (a jittery 14–20 ms, or a 100 ms hitch now and then).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelInfo.h"
#include "screens/GameSceneBuilder.h"
#include "support/World.h"

namespace Quorrel {
class GameScreen;
}

namespace Quorrel::Testing {

class AssembledWorld : public World {
 public:
  explicit AssembledWorld(uint64_t seed = 1);
};

// Registers the in-level scene with `options` and loads it as the app does. Null (with a test
// failure) when it was not built.
GameScreen* LoadGameScene(World& world, const GameSceneOptions& options = {});

// A data folder of its own for the test (analytics land there off the phone), removed after.
class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  const std::filesystem::path& path() const { return path_; }
  // The analytics rows written so far named `event`, in order.
  std::vector<nlohmann::json> Events(std::string_view event) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

class FramePattern {
 public:
  enum class Kind { Exact, Jitter, Hitch };
  explicit FramePattern(Kind kind, uint32_t seed = 7) : kind_(kind), random_(seed) {}
  static const char* Name(Kind kind);

  // Microseconds of the next frame.
  int64_t NextMicros();
  // Steps frames of this pattern until `pred` holds or `maxSeconds` of game time pass.
  bool StepUntil(Platform::Engine& engine, const std::function<bool()>& pred, float maxSeconds);
  void StepSeconds(Platform::Engine& engine, float seconds);

 private:
  Kind kind_;
  std::mt19937 random_;
  int frame_ = 0;
};

}  // namespace Quorrel::Testing
