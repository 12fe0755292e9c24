/*
 * Builds the pieces scenario tests run on: an engine wired by the game's own assembly, the
 * in-level scene, a throwaway data folder and uneven frame times. The world must exist before
 * LoadGameScene, which registers the scene and then loads it. A ScratchDataFolder redirects the
 * device's data folder while it lives, and Events reads the analytics written there. FramePattern
 * drives the engine on scaled game time, so its limits follow the game's clock.
 */
#include "support/AssembledGame.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "services/AnalyticsLog.h"
#include "platform/device/Device.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"
#include "progression/GameAssembly.h"
#include "screens/GameScreen.h"

namespace Quorrel::Testing {

AssembledWorld::AssembledWorld(uint64_t seed) : World(seed, /*hostMessages=*/false) {
  GameAssembly::AttachFramePollers(engine());
}

GameScreen* LoadGameScene(World& world, const GameSceneOptions& options) {
  GameAssembly::RegisterScenes(world.engine(), options);
  EXPECT_TRUE(GameAssembly::LoadScene(world.engine(), kGameSceneName));
  GameScreen* screen = FindGameScreen();
  EXPECT_NE(screen, nullptr) << "the in-level scene was not built";
  return screen;
}

ScratchDataFolder::ScratchDataFolder() {
  static int made = 0;
  // Process id plus a running number keeps parallel test runs and several folders in one run
  // apart.
  path_ = std::filesystem::temp_directory_path() /
          ("quorrel_scratch_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
  std::filesystem::create_directories(path_);
  previous_ = Platform::Device::DataFolder();
  Platform::Device::SetDataFolder(path_);
}

ScratchDataFolder::~ScratchDataFolder() {
  Platform::Device::SetDataFolder(previous_);
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<nlohmann::json> ScratchDataFolder::Events(std::string_view event) const {
  std::vector<nlohmann::json> rows;
  std::ifstream in(path_ / AnalyticsLog::kFileName);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a line that is not valid JSON yields a value that is no object, and is
    // skipped.
    nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
    if (row.is_object() && row.value("event", "") == event) rows.push_back(std::move(row));
  }
  return rows;
}

const char* FramePattern::Name(Kind kind) {
  switch (kind) {
    case Kind::Jitter: return "jitter";
    case Kind::Hitch: return "hitch";
    case Kind::Exact: break;
  }
  return "exact";
}

int64_t FramePattern::NextMicros() {
  ++frame_;
  switch (kind_) {
    case Kind::Jitter: return std::uniform_int_distribution<int64_t>(14000, 20000)(random_);
    // Every twentieth frame stalls for 100 ms.
    case Kind::Hitch: return frame_ % 20 == 0 ? 100000 : 16667;
    case Kind::Exact: break;
  }
  return 16667;
}

bool FramePattern::StepUntil(Platform::Engine& engine, const std::function<bool()>& pred, float maxSeconds) {
  const int64_t until = engine.time().scaledMicros + static_cast<int64_t>(maxSeconds * 1e6f);
  while (!pred()) {
    if (engine.time().scaledMicros >= until) return false;
    if (kind_ == Kind::Exact)
      engine.Step();
    else
      engine.StepMicros(NextMicros());
  }
  return true;
}

void FramePattern::StepSeconds(Platform::Engine& engine, float seconds) {
  const int64_t until = engine.time().scaledMicros + static_cast<int64_t>(seconds * 1e6f);
  // The condition is the deadline itself; the extra second keeps StepUntil's own limit from ending
  // the run first.
  StepUntil(engine, [&engine, until] { return engine.time().scaledMicros >= until; }, seconds + 1);
}

}  // namespace Quorrel::Testing
