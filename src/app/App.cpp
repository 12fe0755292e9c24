#include "app/App.h"

#include <cstdio>
#include <random>

#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/resources/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"

namespace Quorrel::App {

namespace {

void SetUpServices(const CommandLine& o) {
  using namespace Platform;
  if (!o.dataDir.empty()) Device::SetDataFolder(o.dataDir);
  if (!o.contentDir.empty()) Resources::SetContentRoot(o.contentDir);
  // Headless runs are reproducible by default; a player's game is not.
  uint64_t seed = o.seed ? *o.seed : (o.headless ? 1 : std::random_device{}());
  Random::Seed(seed);
  PlayerPrefs::OpenFile(Device::DataFolder() / "prefs.sqlite3");
}

}  // namespace

int Run(const CommandLine& options) {
  SetUpServices(options);
  Platform::Engine engine;
  if (!engine.scenes().IsRegistered("GameScene")) {
    std::fputs("quorrel: this build has the runtime only; no game scene is registered yet\n", stderr);
    return 1;
  }
  engine.Run();
  return 0;
}

}  // namespace Quorrel::App
