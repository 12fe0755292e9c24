// Process start: the first-run grants, the player id, the day change and the persistent
// start-up object.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/GameConfig.h"
#include "services/CustomCountdown.h"
#include "services/Log.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using namespace Platform;

std::string Key(int kind) { return "num_boosters_" + std::to_string(kind); }

// Every key start-up may touch, as the store holds it now.
std::map<std::string, std::string> StartUpKeys() {
  std::map<std::string, std::string> keys;
  for (const char* k : {GameConfig::UserIdKey, GameConfig::LastOpenDateKey, GameConfig::UserInstallDateKey})
    keys[k] = PlayerPrefs::HasKey(k) ? PlayerPrefs::GetString(k) : "<absent>";
  for (int kind = 0; kind < 4; ++kind)
    keys[Key(kind)] = PlayerPrefs::HasKey(Key(kind)) ? std::to_string(PlayerPrefs::GetInt(Key(kind))) : "<absent>";
  return keys;
}

int StartUpObjects(Scene& scene) {
  int n = 0;
  for (const auto& go : scene.objects())
    if (go && go->IsAlive() && go->name() == "GameConfig") ++n;
  return n;
}

class GameConfigTest : public ::testing::Test {
 protected:
  Testing::World world;
};

TEST_F(GameConfigTest, AFreshInstallGetsBoostersAnIdAndTheServices) {
  world.engine().scenes().Register("Next", [](Scene&) {});
  GameConfig::doInit();

  const std::string today = Clock::ShortDateString();
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::LastOpenDateKey), today);
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::UserInstallDateKey), today);
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(PlayerPrefs::GetInt(Key(kind)), 2) << Key(kind);
  EXPECT_TRUE(std::regex_match(PlayerPrefs::GetString(GameConfig::UserIdKey), std::regex("[0-9a-f]{32}")));
  EXPECT_FALSE(PlayerPrefs::HasKey("num_coins")) << "coins wait for their first touch";

  GameObject* services = GameObject::Find("GameConfig");
  ASSERT_NE(services, nullptr);
  EXPECT_NE(services->GetComponent<GameConfig>(), nullptr);
  EXPECT_NE(services->GetComponent<CustomCountdown>(), nullptr);
  EXPECT_NE(services->GetComponent<Log>(), nullptr);

  // It survives scene changes, and a later start-up call makes no second one.
  world.engine().scenes().LoadSceneNow("Next");
  world.Step();
  GameConfig::doInit();
  EXPECT_EQ(StartUpObjects(world.engine().scenes().persistentScene()), 1);
  EXPECT_EQ(StartUpObjects(world.engine().scenes().activeScene()), 0);
}

TEST_F(GameConfigTest, LaterStartsChangeOnlyTheLastOpenDate) {
  GameConfig::Init();
  PlayerPrefs::SetInt(Key(1), 0);  // the player used up the rockets
  const auto before = StartUpKeys();

  GameConfig::Init();
  EXPECT_EQ(StartUpKeys(), before) << "a second start on the same day changes nothing";

  Clock::AddSeconds(24 * 60 * 60);
  GameConfig::Init();
  auto expected = before;
  expected[GameConfig::LastOpenDateKey] = Clock::ShortDateString();
  EXPECT_NE(expected[GameConfig::LastOpenDateKey], before.at(GameConfig::LastOpenDateKey));
  EXPECT_EQ(StartUpKeys(), expected) << "a new day rewrites the last open date alone";
}

TEST_F(GameConfigTest, ThePlayerIdIsMadeOnlyWhenMissing) {
  PlayerPrefs::SetString(GameConfig::UserInstallDateKey, "1/2/2025");
  PlayerPrefs::SetString(GameConfig::UserIdKey, "");
  GameConfig::Init();
  const std::string id = PlayerPrefs::GetString(GameConfig::UserIdKey);
  EXPECT_EQ(id.size(), 32u) << "an empty id counts as none";
  EXPECT_FALSE(PlayerPrefs::HasKey(Key(0))) << "an existing install gets no second grant";

  GameConfig::initUser();
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::UserIdKey), id);
  const std::string fresh = GameConfig::createUserId();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::UserIdKey), fresh);
}

}  // namespace
}  // namespace Quorrel
