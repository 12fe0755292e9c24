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
#include "support/ServiceTestSupport.h"
#include "progression/GameConfig.h"
#include "services/CustomCountdown.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/Log.h"
#include "support/World.h"

#include <sqlite3.h>

#include <filesystem>

namespace Quorrel {
namespace {

using namespace Platform;

// Gives the store key for one booster kind, so Key(3) is "num_boosters_3". The tests here use
// kinds 0 to 3.
std::string Key(int kind) { return "num_boosters_" + std::to_string(kind); }

// Every key start-up may touch, as the store holds it now.
std::map<std::string, std::string> StartUpKeys() {
  // A missing key is entered as "<absent>" instead of being left out, so comparing two snapshots
  // also catches a key that appears or disappears.
  std::map<std::string, std::string> keys;
  for (const char* k : {GameConfig::UserIdKey, GameConfig::LastOpenDateKey, GameConfig::UserInstallDateKey})
    keys[k] = PlayerPrefs::HasKey(k) ? PlayerPrefs::GetString(k) : "<absent>";
  for (int kind = 0; kind < 4; ++kind)
    keys[Key(kind)] = PlayerPrefs::HasKey(Key(kind)) ? std::to_string(PlayerPrefs::GetInt(Key(kind))) : "<absent>";
  return keys;
}

// Counts living objects only, so one that is destroyed but still listed by the scene is not taken
// for a second start-up object.
int StartUpObjects(Scene& scene) {
  int n = 0;
  for (const auto& go : scene.objects())
    if (go && go->IsAlive() && go->name() == "GameConfig") ++n;
  return n;
}

class GameConfigTest : public ::testing::Test {
 protected:
  Quorrel::Testing::World world;
};

TEST_F(GameConfigTest, AFreshInstallGetsBoostersAnIdAndTheServices) {
  // An empty scene is enough here: it only has to replace the one that was active when start-up
  // ran.
  world.engine().scenes().Register("Next", [](Scene&) {});
  GameConfig::doInit();

  const std::string today = Clock::ShortDateString();
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::LastOpenDateKey), today);
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::UserInstallDateKey), today);
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(PlayerPrefs::GetInt(Key(kind)), 2) << Key(kind);
  // regex_match has to cover the whole string, so the id must be exactly 32 lowercase hex digits
  // with no dashes.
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
  // Both scenes are counted, so a copy made by the second call shows up whichever of the two it
  // lands in.
  EXPECT_EQ(StartUpObjects(world.engine().scenes().persistentScene()), 1);
  EXPECT_EQ(StartUpObjects(world.engine().scenes().activeScene()), 0);
}

TEST_F(GameConfigTest, LaterStartsChangeOnlyTheLastOpenDate) {
  GameConfig::Init();
  // Zero differs from the first-run grant of 2, so a grant wrongly repeated by a later start would
  // change the snapshot.
  PlayerPrefs::SetInt(Key(1), 0);  // the player used up the rockets
  const auto before = StartUpKeys();

  GameConfig::Init();
  EXPECT_EQ(StartUpKeys(), before) << "a second start on the same day changes nothing";

  Clock::AddSeconds(24 * 60 * 60);
  GameConfig::Init();
  // The expected map is the old snapshot with a single entry replaced, so a change to one of the
  // other keys fails the comparison.
  auto expected = before;
  expected[GameConfig::LastOpenDateKey] = Clock::ShortDateString();
  // Confirms that the date text really changed; with equal dates the last check could not tell a
  // rewrite from no write at all.
  EXPECT_NE(expected[GameConfig::LastOpenDateKey], before.at(GameConfig::LastOpenDateKey));
  EXPECT_EQ(StartUpKeys(), expected) << "a new day rewrites the last open date alone";
}

TEST_F(GameConfigTest, ThePlayerIdIsMadeOnlyWhenMissing) {
  // The stored install date marks this as an existing install. The id key is present but empty, so
  // a start-up that only asked whether the key exists would leave the player without an id.
  PlayerPrefs::SetString(GameConfig::UserInstallDateKey, "1/2/2025");
  PlayerPrefs::SetString(GameConfig::UserIdKey, "");
  GameConfig::Init();
  const std::string id = PlayerPrefs::GetString(GameConfig::UserIdKey);
  EXPECT_EQ(id.size(), 32u) << "an empty id counts as none";
  EXPECT_FALSE(PlayerPrefs::HasKey(Key(0))) << "an existing install gets no second grant";

  // initUser must keep an id that is already there, while createUserId replaces it and returns the
  // value it stored.
  GameConfig::initUser();
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::UserIdKey), id);
  const std::string fresh = GameConfig::createUserId();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::UserIdKey), fresh);
}

// Writes to the store file fail from the key `from` on, as on a full disk, until the guard ends.
class FailingWrites {
 public:
  // A trigger is part of the database file, so it also acts on the store's own connection although
  // it is created through another one. Its name is fixed, so two guards cannot be active on the
  // same file at once.
  FailingWrites(const std::filesystem::path& file, const std::string& from) : file_(file) {
    Run("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '" + from +
        "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
  }
  // A copy would drop the trigger a second time in its destructor, and that statement would fail
  // because the trigger is already gone.
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
  ~FailingWrites() { Run("DROP TRIGGER refuse"); }

 private:
  // Each statement gets its own short connection, so the guard holds none open while the store
  // writes. The function returns void because ASSERT_EQ needs that, which a constructor could not
  // offer.
  void Run(const std::string& sql) {
    sqlite3* db = nullptr;
    // Without the create flag, opening fails when the file does not exist, so the store must have
    // made it before a guard is built.
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  std::filesystem::path file_;
};

TEST_F(GameConfigTest, FirstRunGrantsThatCannotBeSavedAreMadeAgainOnTheNextStart) {
  Platform::Testing::TempFolder temp;
  const std::filesystem::path file = temp / "prefs.sqlite3";
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  {
    // Only the insert of Key(3) is refused. A store that kept the rows it could write might leave
    // kinds 0 to 2 on the disk, which the checks after reopening rule out.
    FailingWrites full(file, Key(3));
    GameConfig::Init();
    // The run goes on with what it granted...
    EXPECT_EQ(PlayerPrefs::GetInt(Key(3)), 2);
    // The store leaves the file while the trigger still stands, so the unsaved grants get no
    // chance to reach the disk once the guard ends.
    PlayerPrefs::OpenInMemory();  // the process ends before the disk has room again
  }
  // ...and the disk holds neither the marker nor a part of the grants.
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  // The install date must not be saved without the grants: the next start would take the install
  // for an existing one and grant nothing.
  EXPECT_FALSE(PlayerPrefs::HasKey(GameConfig::UserInstallDateKey));
  for (int kind = 0; kind < 4; ++kind) EXPECT_FALSE(PlayerPrefs::HasKey(Key(kind))) << Key(kind);
  GameConfig::Init();
  // Closing and reopening makes the values below come from the file and not from what the run
  // still held in memory.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  EXPECT_EQ(PlayerPrefs::GetString(GameConfig::UserInstallDateKey), Clock::ShortDateString());
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(PlayerPrefs::GetInt(Key(kind)), 2) << Key(kind);
  // Moves the store off the file before `temp` goes out of scope.
  PlayerPrefs::OpenInMemory();
}

// Registers itself by address, so it must not be copied and has to unregister before it dies.
class NoticeCount : public IEventListener<ProgressNotSavedEvent> {
 public:
  NoticeCount() { EventManager::RegisterListener<ProgressNotSavedEvent>(this); }
  NoticeCount(const NoticeCount&) = delete;
  NoticeCount& operator=(const NoticeCount&) = delete;
  ~NoticeCount() override { EventManager::UnregisterListener<ProgressNotSavedEvent>(this); }
  void HandleEvent(ProgressNotSavedEvent) override { ++count; }
  int count = 0;
};

TEST_F(GameConfigTest, TheStartUpObjectRetriesTheDiskAndRaisesTheNoticeOnce) {
  Platform::Testing::TempFolder temp;
  const std::filesystem::path file = temp / "prefs.sqlite3";
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  GameConfig::doInit();
  NoticeCount notices;
  // With every write succeeding, three retry periods must pass without a notice.
  world.StepSeconds(3 * GameConfig::kSaveRetrySeconds);
  EXPECT_EQ(notices.count, 0);
  {
    FailingWrites full(file, "next_level");
    PlayerPrefs::SetInt("next_level", 7);
    // Three periods leave room for several failed retries, yet the count stays at 1: the notice
    // belongs to the spell of failures, not to each attempt.
    world.StepSeconds(3 * GameConfig::kSaveRetrySeconds);
    EXPECT_EQ(notices.count, 1);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedValues());
  }
  // The guard has ended and dropped the trigger, so one full period plus a small margin is enough
  // for a retry that succeeds.
  world.StepSeconds(GameConfig::kSaveRetrySeconds + 0.1f);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedValues()) << "saved by the next retry";
  EXPECT_EQ(notices.count, 1);
  // Switching to memory and back forces the 7 to be read from the file.
  PlayerPrefs::OpenInMemory();
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  EXPECT_EQ(PlayerPrefs::GetInt("next_level"), 7);
  PlayerPrefs::OpenInMemory();
}

}  // namespace
}  // namespace Quorrel
