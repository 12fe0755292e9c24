// The host adapters as a desktop build runs them: no Java, adverts that pay out at once, advert
// results sent the way the phone would (HostMessages, delivered on the next frame) and analytics
// written to analytics.jsonl.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Clock.h"
#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/host/HostMessages.h"
#include "platform/host/JavaBridge.h"
#include "platform/store/PlayerPrefs.h"
#include "services/ADType.h"
#include "services/AnalyticsLog.h"
#include "services/AndroidHandle.h"
#include "services/AndroidUnits.h"
#include "services/FirebaseConstants.h"
#include "services/FirebaseReport.h"
#include "support/RewardResultCases.h"
#include "support/World.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs each test against its own data folder and log buffer. The data folder, the quiet flag, the
// log listener and RewardAC are all process-wide, so TearDown has to undo what SetUp did or the
// next test in the same run would inherit it.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Platform::JavaBridge::Current(), nullptr) << "the desktop build has no Java bridge";
    // The process id keeps parallel runs apart, and the test name does the same for tests within
    // one run.
    folder = fs::temp_directory_path() / ("quorrel-bridge-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an aborted run could still hold analytics rows
    // that AnalyticsRows would count as this test's.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Platform::Device::SetDataFolder(folder);
    Platform::Debug::SetQuiet(true);
    // The callback captures this and keeps every line whatever its type. Tests that compare the
    // whole of logged therefore also prove that nothing else was written since SetUp.
    listener = Platform::Debug::AddLogListener(
        [this](const std::string& text, const std::string&, Platform::LogType) { logged.push_back(text); });
    // A callback left here by another test would refer to locals that no longer exist.
    AndroidHandle::RewardAC = nullptr;
  }
  void TearDown() override {
    AndroidHandle::RewardAC = nullptr;
    // Must happen before the fixture is destroyed: world is declared first and so dies last, after
    // logged, and a line logged during its shutdown would be pushed into a dead vector.
    Platform::Debug::RemoveLogListener(listener);
    Platform::Debug::SetQuiet(false);
    Platform::Device::SetDataFolder({});
    fs::remove_all(folder);
  }

  // One advert result, sent as the phone sends it and delivered on the next frame.
  void HostSendsResult(const std::string& result) {
    // The receiver is looked up by object name at delivery. A test that wants the result handled
    // must have called CreateObject first; otherwise the message ends in a warning.
    Platform::HostMessages::Post(std::string(AndroidHandle::kObjectName), "getAdDisplayedResult", result);
    world.Step();
  }

  // Reads the log from the start on each call, one JSON document per line. A file that does not
  // exist gives no rows, while a malformed line makes json::parse throw and fails the test.
  std::vector<json> AnalyticsRows() const {
    std::vector<json> rows;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) rows.push_back(json::parse(line));
    return rows;
  }

  Testing::World world;
  fs::path folder;
  int listener = 0;
  std::vector<std::string> logged;
};

// The callback has run by the time showRewardAd returns, and RewardAC is empty afterwards, so a
// success result that arrives later has nothing left to pay.
TEST_F(DesktopHostTest, RewardedAdvertPaysAtOnceAndLeavesNothingPending) {
  int rewards = 0;
  EXPECT_TRUE(AndroidHandle::showRewardAd(ADType::RewardForOutSteps, [&] { ++rewards; }));
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(AndroidHandle::RewardAC);

  // The handle must exist for this half. Without it the result would be dropped for want of a
  // receiver, and the check below would pass without testing anything.
  AndroidHandle::CreateObject();
  world.Step();
  HostSendsResult("admob_outSteps_true");
  EXPECT_EQ(rewards, 1) << "a stray result cannot pay the same reward twice";
}

TEST_F(DesktopHostTest, InterstitialFollowUpRunsExactlyOnce) {
  int followUps = 0;
  EXPECT_TRUE(AndroidHandle::showInterstitialAd(ADType::InterstitialForWinNext, [&] { ++followUps; }));
  EXPECT_EQ(followUps, 1);
  // An empty follow-up has to be checked for before the call, because invoking an empty
  // std::function throws std::bad_function_call.
  EXPECT_TRUE(AndroidHandle::showInterstitialAd(ADType::InterstitialForBoxClose, {}));
  EXPECT_TRUE(AndroidHandle::ShowAD("anything", "9", {})) << "off the host every advert 'shows'";
}

// Each name is written out again as a literal, so changing a constant on the C++ side alone fails
// here. Result strings begin with the same names: admob_outSteps comes back as
// admob_outSteps_true.
TEST_F(DesktopHostTest, PlacementNamesAreTheOnesTheHelperKnows) {
  const std::vector<std::pair<std::string_view, std::string_view>> placements = {
      {ADType::InterstitialForWinNext, "admob_winNext"},
      {ADType::InterstitialForWinHome, "admob_winHome"},
      {ADType::InterstitialForWinRetry, "admob_winRetry"},
      {ADType::InterstitialForLoseRetry, "admob_loseRetry"},
      {ADType::InterstitialForCoinBuy, "admob_coinBuy"},
      {ADType::InterstitialForLoseHome, "admob_loseHome"},
      {ADType::InterstitialForSettingHome, "admob_settingHome"},
      {ADType::InterstitialForSettingRestart, "admob_settingRestart"},
      {ADType::InterstitialForBoxClose, "admob_boxClose"},
      {ADType::RewardForOutSteps, "admob_outSteps"},
      {ADType::RewardForBoxReward, "admob_boxReward"},
      {ADType::RewardForBuyItem, "admob_buyItem"},
      {ADType::RewardForBuyCoin, "admob_buyCoin"},
      {ADType::RewardForOnLineBox, "admob_onlineBox"},
      {ADType::Banner, "admob_banner"},
  };
  for (const auto& [constant, name] : placements) EXPECT_EQ(constant, name);
}

TEST_F(DesktopHostTest, HostResultStringsDecideAPendingReward) {
  AndroidHandle::CreateObject();
  world.Step();
  // Each case gives a result text, how often it pays, and whether the reward is still waiting
  // afterwards.
  for (const Testing::RewardResultCase& c : Testing::RewardResultCases()) {
    SCOPED_TRACE("result '" + c.result + "'");
    int paid = 0;
    AndroidHandle::RewardAC = [&] { ++paid; };  // what a phone's showRewardAd leaves pending
    HostSendsResult(c.result);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(static_cast<bool>(AndroidHandle::RewardAC), c.stillPending);
    // For a paying case this shows the reward was used up by the first delivery; for a case that
    // stays pending it shows that repeating the text does not turn it into a payout.
    HostSendsResult(c.result);
    EXPECT_EQ(paid, c.paid) << "the same result again pays nothing more";
    // The callback refers to paid, which ends with this pass of the loop, so one that is still
    // pending must be dropped here.
    AndroidHandle::RewardAC = nullptr;
  }
}

TEST_F(DesktopHostTest, ARewardThatNeverArrivesGrantsNothing) {
  AndroidHandle::CreateObject();
  world.Step();
  int paid = 0;
  AndroidHandle::RewardAC = [&] { ++paid; };
  // Ten seconds without a result must neither pay the reward nor discard it: there is no timeout
  // on a pending request.
  world.StepSeconds(10);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(AndroidHandle::RewardAC) << "still pending until a result or the next request";
}

TEST_F(DesktopHostTest, ARewardMayAskForTheNextAdvertWhileItIsPaid) {
  AndroidHandle::CreateObject();
  world.Step();
  int second = 0;
  // The callback overwrites RewardAC while it is itself being run. The handler has to take the
  // callback out of RewardAC before calling it: clearing the slot afterwards would wipe the new
  // request, and assigning to it during an in-place call would destroy the closure that is
  // running.
  AndroidHandle::RewardAC = [&] { AndroidHandle::RewardAC = [&] { ++second; }; };
  HostSendsResult("admob_boxReward_true");
  ASSERT_TRUE(AndroidHandle::RewardAC) << "the new request stays pending";
  HostSendsResult("admob_boxReward_true");
  EXPECT_EQ(second, 1);
}

TEST_F(DesktopHostTest, StartKeepsTheHandleAcrossScenesAndResetsTheDailyFlag) {
  Platform::PlayerPrefs::SetInt("next_level", 9);
  // Set to true beforehand so that the check below can only pass if Start cleared it. Start runs
  // in the frame after CreateObject, hence the Step in between.
  AndroidHandle::isDailyLevel = true;
  AndroidHandle& handle = AndroidHandle::CreateObject();
  world.Step();
  EXPECT_FALSE(AndroidHandle::isDailyLevel);
  EXPECT_EQ(&handle.gameObject().scene(), &world.engine().scenes().persistentScene());
  EXPECT_EQ(Platform::PlayerPrefs::GetInt("next_level"), 9) << "DeleteAll is off";
}

// CreateObject only takes the choice; the wipe itself happens in the first frame. An int key and a
// string key are both stored to show that it is not limited to one kind of value.
TEST_F(DesktopHostTest, DeleteAllWipesTheStoreWhenTheHandleStarts) {
  Platform::PlayerPrefs::SetInt("next_level", 9);
  Platform::PlayerPrefs::SetString("UserId", "0123456789abcdef0123456789abcdef");
  AndroidHandle::CreateObject(/*deleteAll=*/true);
  EXPECT_TRUE(Platform::PlayerPrefs::HasKey("next_level")) << "nothing happens before Start";
  world.Step();
  EXPECT_FALSE(Platform::PlayerPrefs::HasKey("next_level"));
  EXPECT_FALSE(Platform::PlayerPrefs::HasKey("UserId"));
}

// CreateObject is left out on purpose, so the message finds no receiver. The pending reward stays
// unpaid although the text is a success, and the single logged line names the object that was
// looked for.
TEST_F(DesktopHostTest, AResultForAMissingObjectIsDroppedWithAWarning) {
  int paid = 0;
  AndroidHandle::RewardAC = [&] { ++paid; };
  HostSendsResult("admob_outSteps_true");
  EXPECT_EQ(paid, 0);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("'AndroidHandle'"), std::string::npos) << logged[0];
}

TEST_F(DesktopHostTest, UnitsStandInForThePhone) {
  // The counter is shared by the whole process, so only the difference is meaningful.
  const int before = Platform::Device::VibrateCount();
  AndroidUnits::Vibrate();
  EXPECT_EQ(Platform::Device::VibrateCount(), before + 1);
  EXPECT_EQ(Platform::Device::LastVibrateMilliseconds(), 200);
  // Empty text shows no toast: if it did, logged would hold two entries below instead of one.
  AndroidUnits::showToast("");
  AndroidUnits::showToast("Saved");
  EXPECT_EQ(logged, std::vector<std::string>{"toast: Saved"});
}

// --- analytics on the desktop ---

json Row(const std::string& event, const std::vector<std::array<const char*, 3>>& params) {
  // Builds an expected row. Values are text even for numbers, so {"level", "7", "1"} becomes an
  // object with value "7" and type "1". The time is fixed, so this fits only rows written before a
  // test moves the clock. Starting from json::array() keeps an empty parameter list as [] rather
  // than null.
  json list = json::array();
  for (const auto& [name, value, type] : params) list.push_back({{"name", name}, {"value", value}, {"type", type}});
  return {{"time", "2026-03-14T10:00:00"}, {"event", event}, {"params", list}};
}

TEST_F(DesktopHostTest, AnalyticsRowsOfTheReportedEvents) {
  // Reports that take no level argument read this key. The level 7 in the round_buybubble and
  // boosters_use rows below comes from here, not from the calls.
  Platform::PlayerPrefs::SetInt("last_selected_level", 7);
  // The star and shot counts are passed for a loss too, but its row carries the level alone.
  FirebaseReport::reportGameEnd(false, 7, 0, 0);  // losing level 7
  FirebaseReport::reportGameEnd(true, 7, 2, 18);  // winning it with 2 stars after 18 shots
  // Restart from the pause popup.
  FirebaseReport::reportGameEnd(false, 7, 0, 0);
  FirebaseReport::reportGameStart(7, "retry", FirebaseConstants::retryFromSetting);
  FirebaseReport::reportDialogOfBuyBubbleShow();
  FirebaseReport::reportEventPropsClick(FirebaseConstants::propsRocketBomb);
  FirebaseReport::reportEventPropsBuy(3, 1);

  const std::vector<json> rows = AnalyticsRows();
  const std::vector<json> expected = {
      Row("round_failed", {{"level", "7", "1"}}),
      Row("round_win", {{"level", "7", "1"}, {"star", "2", "0"}, {"step", "18", "1"}}),
      Row("round_failed", {{"level", "7", "1"}}),
      Row("round_start", {{"level", "7", "1"}, {"type", "retry", "0"}, {"retryfrom", "3", "1"}}),
      Row("round_buybubble", {{"level", "7", "1"}}),
      Row("boosters_use", {{"level", "7", "1"}, {"type", "2", "1"}}),
      Row("boosters_buy", {{"type", "3", "1"}, {"isad", "1", "1"}}),
  };
  // Must stop the test on a mismatch, since the loop indexes both vectors with the same counter.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST_F(DesktopHostTest, AnalyticsReadTheLastSelectedLevelAtTheMomentOfTheReport) {
  FirebaseReport::reportEventBuyBubble(FirebaseConstants::buyFailure);  // no level stored yet
  Platform::PlayerPrefs::SetInt("last_selected_level", 41);
  // Ninety seconds move the second row from 10:00:00 to 10:01:30, which shows that the time is
  // taken per report as well.
  Platform::Clock::AddSeconds(90);
  FirebaseReport::reportEventBuyBubble(FirebaseConstants::buySuccess);
  const std::vector<json> rows = AnalyticsRows();
  ASSERT_EQ(rows.size(), 2u);
  // With no key stored the level is reported as 0 and the row is still written.
  EXPECT_EQ(rows[0], Row("round_buybubblestate", {{"level", "0", "1"}, {"state", "0", "1"}}));
  EXPECT_EQ(rows[1]["params"][0]["value"], "41");
  EXPECT_EQ(rows[1]["time"], "2026-03-14T10:01:30");
}

TEST_F(DesktopHostTest, AnalyticsKeepAwkwardTextAndReportAFolderThatCannotBeWritten) {
  // The newline has to be escaped or it would split the row in two for a line-by-line reader. The
  // byte 0xFF is not valid UTF-8, which nlohmann's dump rejects with an exception by default, so
  // it must be replaced by U+FFFD.
  FirebaseReport::reportEventModuleClick("line\nbreak \"quoted\" \xff");
  // Two names, one value and no types: the row keeps both names and fills each empty slot with
  // null.
  AndroidHandle::VantorCallReport("uneven", {"a", "b"}, {"1"}, {});
  const std::vector<json> rows = AnalyticsRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["params"][0]["value"], "line\nbreak \"quoted\" \uFFFD");
  EXPECT_EQ(rows[1]["params"], json::parse(R"([{"name":"a","value":"1","type":null},
                                               {"name":"b","value":null,"type":null}])"));

  // A data folder that is a file: the event is not written, and one warning says so.
  const fs::path blocked = folder / "not-a-folder";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is used as the data folder.
  std::ofstream(blocked) << "x";
  Platform::Device::SetDataFolder(blocked);
  logged.clear();
  FirebaseReport::reportEventModuleClick("daily");
  // The second failing report is there to show that the warning is not repeated for each lost
  // event.
  FirebaseReport::reportEventModuleClick("daily");
  const auto warnings = std::count_if(logged.begin(), logged.end(), [](const std::string& line) {
    return line.find("analytics: cannot append") != std::string::npos;
  });
  EXPECT_EQ(warnings, 1);
  Platform::Device::SetDataFolder(folder);
  // The count of 3 is the two rows from the start of the test plus this one. The two blocked
  // events are lost, not queued for later.
  FirebaseReport::reportEventModuleClick("starbox");
  EXPECT_EQ(AnalyticsRows().size(), 3u) << "writing resumes once the folder works";
}

}  // namespace
}  // namespace Quorrel
