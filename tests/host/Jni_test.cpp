// The JNI side of the host bridge, for real: a Java VM in this process, the stand-in Java classes
// of tests/host/java on its class path (under the host's class names from the settings), and the
// game's adapters calling them. The stand-ins record every call in quorrel.testing.CallLog.calls,
// which the tests read back through the bridge.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/host/HostMessages.h"
#include "platform/host/JniBridge.h"
#include "platform/store/PlayerPrefs.h"
#include "services/ADType.h"
#include "services/AnalyticsLog.h"
#include "services/AndroidHandle.h"
#include "services/AndroidUnits.h"
#include "services/FirebaseReport.h"
#include "services/GameSettings.h"
#include "support/RewardResultCases.h"
#include "support/World.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;
using Platform::JavaArgs;
using Platform::JavaBridge;
using Platform::JavaError;
using Platform::JavaRef;
using Platform::JavaStringArray;
using Platform::JavaValue;
using Strings = std::vector<std::string>;

class JniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One VM per process: the first test starts it, the others attach to it.
    JavaBridge::Install(Platform::JniBridge::CreateEmbedded(QUORREL_TEST_JAVA_CLASSPATH));
    // A plain pointer to whatever Install put in place. TearDown installs null, so it must not be
    // used after that.
    bridge = JavaBridge::Current();
    probe = bridge->FindClass("quorrel.testing.Probe");
    callLog = bridge->FindClass("quorrel.testing.CallLog");
    bridge->CallStatic(callLog, "clear", {});
  }
  void TearDown() override {
    // Java handles are released while the bridge is still installed. That includes the ones the
    // adapters keep between calls, which would otherwise carry over into the next test's bridge.
    probe.reset();
    callLog.reset();
    AndroidHandle::ForgetJavaHandles();
    AndroidUnits::ForgetJavaHandles();
    JavaBridge::Install(nullptr);
  }

  JavaValue Probe(std::string_view method, const JavaArgs& args) { return bridge->CallStatic(probe, method, args); }
  // Reading does not empty the log, so repeated calls see everything since the last clear. Each
  // entry is the class and method followed by the arguments, separated by '|'.
  Strings Calls() { return Platform::JavaStrings(bridge->GetStatic(callLog, "calls"), "CallLog.calls"); }
  void ClearCalls() { bridge->CallStatic(callLog, "clear", {}); }

  JavaBridge* bridge = nullptr;
  JavaRef probe;
  JavaRef callLog;
};

// --- the bridge itself ---

TEST_F(JniTest, StaticFieldsOfEachSupportedKindReadBack) {
  EXPECT_EQ(bridge->GetStatic(probe, "flag"), JavaValue(true));
  EXPECT_EQ(bridge->GetStatic(probe, "count"), JavaValue(int64_t{7}));
  // 2^40 does not fit in 32 bits, so a bridge that narrowed the value on the way would fail here.
  EXPECT_EQ(bridge->GetStatic(probe, "big"), JavaValue(int64_t{1} << 40));
  // The é takes two bytes in UTF-8 and the emoji four. JNI's own modified UTF-8 writes the emoji
  // as two three-byte surrogates, so text passed through it unchanged would not compare equal.
  EXPECT_EQ(bridge->GetStatic(probe, "text"), JavaValue(std::string("h\u00e9llo \U0001F600")));
  EXPECT_EQ(bridge->GetStatic(probe, "list"), JavaValue(JavaStringArray{"a", "", "c"}));
  // A null field reads as the empty alternative, distinct from an empty string or an empty array.
  EXPECT_EQ(bridge->GetStatic(probe, "nothing"), JavaValue(std::monostate{}));
  const JavaRef shared = Platform::JavaObjectRef(bridge->GetStatic(probe, "shared"), "shared");
  EXPECT_EQ(bridge->Call(shared, "label", {}), JavaValue(std::string("shared")));
}

TEST_F(JniTest, ArgumentsAndResultsOfEachKindCrossBothWays) {
  EXPECT_EQ(Probe("twice", {int64_t{1} << 40}), JavaValue(int64_t{1} << 41));
  EXPECT_EQ(Probe("negate", {true}), JavaValue(false));
  EXPECT_EQ(Probe("reversed", {JavaStringArray{"x", "", "z"}}), JavaValue(JavaStringArray{"z", "", "x"}));
  // An empty array has to stay an array in both directions and not collapse into null.
  EXPECT_EQ(Probe("reversed", {JavaStringArray{}}), JavaValue(JavaStringArray{}));
  // Null can be passed in two ways, as monostate or as an empty JavaRef, and both must arrive as
  // Java null.
  EXPECT_EQ(Probe("describe", {std::monostate{}}), JavaValue(std::string("null")));
  EXPECT_EQ(Probe("describe", {JavaRef{}}), JavaValue(std::string("null")));
}

TEST_F(JniTest, TextIsUtf16OnTheJavaSide) {
  // Outside the BMP (two UTF-16 units), an embedded NUL, and bytes that are not UTF-8 at all.
  EXPECT_EQ(Probe("units", {std::string("\U0001F600")}), JavaValue(int64_t{2}));
  // The explicit length keeps what follows the NUL; built from the literal alone, the string would
  // be just "a".
  EXPECT_EQ(Probe("echo", {std::string("a\0b", 3)}), JavaValue(std::string("a\0b", 3)));
  EXPECT_EQ(Probe("echo", {std::string("\u00e9\u2713\U0001F600")}), JavaValue(std::string("\u00e9\u2713\U0001F600")));
  // Neither 0xFF nor 0xC0 can occur in valid UTF-8. Each becomes one U+FFFD, and the "!" after
  // them is kept, so decoding resumes at the very next byte.
  EXPECT_EQ(Probe("echo", {std::string("ok\xff\xc0!")}), JavaValue(std::string("ok\uFFFD\uFFFD!")));
}

TEST_F(JniTest, OverloadsResolveToTheClosestParameterType) {
  const JavaRef activity =
      Platform::JavaObjectRef(bridge->GetStatic(bridge->FindClass("com.ferrowind.quorrel.GameActivity"), "currentActivity"),
                              "currentActivity");
  // A String is also an Object, so both overloads would accept it; the answer shows that the more
  // specific one is chosen.
  EXPECT_EQ(Probe("which", {std::string("text")}), JavaValue(std::string("String")));
  EXPECT_EQ(Probe("which", {activity}), JavaValue(std::string("GameActivity")));
  EXPECT_EQ(Probe("which", {probe}), JavaValue(std::string("Object"))) << "a class handle is a java.lang.Class";
}

TEST_F(JniTest, ConstructorsAndInstanceMethods) {
  // New takes the class handle and returns an instance handle. Call works on the instance, while
  // CallStatic needs the class.
  const JavaRef made = bridge->New(probe, {std::string("made")});
  EXPECT_EQ(bridge->Call(made, "label", {}), JavaValue(std::string("made")));
  EXPECT_EQ(bridge->Call(bridge->New(probe, {}), "label", {}), JavaValue(std::string("default")));
}

TEST_F(JniTest, EveryFailureIsAJavaErrorNamingWhatFailed) {
  // Here mentions is a fragment that must occur somewhere in the error text, so the rest of the
  // wording can change without breaking the test.
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"missing class", [&] { bridge->FindClass("com.ferrowind.NoSuchHelper"); }, "com.ferrowind.NoSuchHelper"},
      {"missing method", [&] { Probe("noSuchMethod", {}); }, "quorrel.testing.Probe.noSuchMethod"},
      {"wrong arguments", [&] { Probe("twice", {std::string("2")}); }, "(java.lang.String)"},
      {"static call of an instance method", [&] { Probe("label", {}); }, "no public static method"},
      {"Java exception", [&] { Probe("fail", {std::string("boom")}); }, "java.lang.IllegalArgumentException: boom"},
      {"missing field", [&] { bridge->GetStatic(probe, "noSuchField"); }, "noSuchField is not a public field"},
      {"instance field", [&] { bridge->GetStatic(probe, "notStatic"); }, "notStatic is not static"},
      {"unsupported field type", [&] { bridge->GetStatic(probe, "unsupported"); }, "double"},
      {"unsupported result type", [&] { Probe("half", {}); }, "quorrel.testing.Probe.half"},
      {"static call on an object", [&] { bridge->CallStatic(bridge->New(probe, {}), "echo", {}); }, "not a class"},
      {"null handle", [&] { bridge->Call(JavaRef{}, "label", {}); }, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run();
      // ADD_FAILURE records the missing exception without leaving the test, so the remaining cases
      // still run. An exception of another type is not caught here and would end the loop.
      ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  // The VM is left clean: the next call works.
  EXPECT_EQ(Probe("echo", {std::string("still fine")}), JavaValue(std::string("still fine")));
}

// --- the game's adapters on the host ---

class HostTest : public JniTest {
 protected:
  // The order matters. The settings must be current before the helper is looked up, since its
  // class name comes from them, and the data folder and log capture are in place before the handle
  // is created. The step runs Start, whose calls are set aside in startCalls so that each test
  // begins with an empty call log.
  void SetUp() override {
    JniTest::SetUp();
    // The shipped settings, without this shell's QUORREL_* variables: the stand-ins carry the
    // class names the file names.
    GameSettingsLoad loaded = GameSettings::Load([](const std::string&) { return std::optional<std::string>(); });
    // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(loaded.settings) << loaded.error;
    GameSettings::SetCurrent(*loaded.settings);
    helper = bridge->FindClass(GameSettings::Current().helperClass);
    SetFilled({});
    bridge->CallStatic(helper, "setBroken", {false});

    // The process id keeps test processes running side by side out of each other's folder. Ids get
    // reused, so a leftover folder is removed first.
    dataFolder = fs::temp_directory_path() / ("quorrel-jni-" + std::to_string(::getpid()));
    fs::remove_all(dataFolder);
    fs::create_directories(dataFolder);
    Platform::Device::SetDataFolder(dataFolder);
    Platform::Debug::SetQuiet(true);
    listener = Platform::Debug::AddLogListener(
        [this](const std::string& text, const std::string&, Platform::LogType) { logged.push_back(text); });

    // The pending reward is static and its callback usually refers to a test's local counters. One
    // that survived into another test would write to a variable that no longer exists, so it is
    // cleared both here and in TearDown.
    AndroidHandle::RewardAC = nullptr;
    AndroidHandle::CreateObject();
    world.Step();  // Start: banner shown, advert results bound to the game
    startCalls = Calls();
    ClearCalls();
  }
  void TearDown() override {
    Platform::Debug::RemoveLogListener(listener);
    Platform::Debug::SetQuiet(false);
    Platform::Device::SetDataFolder({});
    fs::remove_all(dataFolder);
    AndroidHandle::RewardAC = nullptr;
    helper.reset();
    JniTest::TearDown();
  }

  void SetFilled(const Strings& placements) { bridge->CallStatic(helper, "setFilled", {placements}); }
  // The advert SDK's close callback, on a Java thread of its own, then one frame of the game.
  void FinishRewardedAd(const std::string& result) {
    bridge->CallStatic(helper, "finishRewardedAd", {result});
    world.Step();
  }
  // Matches a whole log entry, unlike the find checks elsewhere that accept a fragment.
  bool Logged(const std::string& text) const {
    return std::find(logged.begin(), logged.end(), text) != logged.end();
  }

  Testing::World world;
  JavaRef helper;
  fs::path dataFolder;
  int listener = 0;
  Strings logged;
  Strings startCalls;
};

TEST_F(HostTest, StartShowsTheBannerAndDestroyBannerHidesIt) {
  EXPECT_EQ(startCalls, (Strings{"VantorHelper.getInstance", "VantorHelper.showBanner|main-activity|banner"}));
  AndroidHandle::isDailyLevel = true;
  AndroidHandle::CreateObject();
  world.Step();
  EXPECT_FALSE(AndroidHandle::isDailyLevel) << "a starting handle clears the daily flag";
  AndroidHandle::destroyBanner();
  // The second handle shows the banner again, but no second getInstance appears because the helper
  // fetched during SetUp is kept.
  EXPECT_EQ(Calls(), (Strings{"VantorHelper.showBanner|main-activity|banner",
                              "VantorHelper.hiddenBanner|main-activity|banner"}));
}

TEST_F(HostTest, RewardedAdvertPaysOnlyWhenTheHostReportsTheReward) {
  SetFilled({"admob_outSteps"});
  int rewards = 0;
  EXPECT_TRUE(AndroidHandle::showRewardAd(ADType::RewardForOutSteps, [&] { ++rewards; }));
  EXPECT_EQ(Calls(), Strings{"VantorHelper.showInterstitialOrRewardAd|main-activity|admob_outSteps"});
  world.Step(30);
  EXPECT_EQ(rewards, 0) << "no result yet";

  bridge->CallStatic(helper, "finishRewardedAd", {std::string("admob_outSteps_true")});
  EXPECT_EQ(rewards, 0) << "the result waits for the main loop";
  // The result has crossed from Java as one queued host message; the step below delivers it and
  // pays the reward.
  EXPECT_EQ(Platform::HostMessages::PendingCount(), 1u);
  world.Step();
  EXPECT_EQ(rewards, 1);

  FinishRewardedAd("admob_outSteps_true");
  EXPECT_EQ(rewards, 1) << "a second identical result pays nothing";
}

TEST_F(HostTest, NoFillFallsBackToTheCatchAllPlacements) {
  struct Case {
    bool rewarded;
    Strings filled;
    bool shown;
    Strings placementsAsked;
    const char* logLine;  // nullptr: none expected
  };
  // In the first row admob_outSteps has no fill, so floorReward is asked next, is filled, and the
  // call returns true. In the last row the first placement is filled, so the catch-all is never
  // asked.
  const std::vector<Case> cases = {
      {true, {"floorReward"}, true, {"admob_outSteps", "floorReward"}, "ShowAD baodi RewardTrue"},
      {true, {}, false, {"admob_outSteps", "floorReward"}, "ShowAD baodi RewardFalse"},
      {false, {"floorInter"}, true, {"admob_winNext", "floorInter"}, "ShowAD baodi InterTrue"},
      {false, {}, false, {"admob_winNext", "floorInter"}, "ShowAD baodi InterFalse"},
      {false, {"admob_winNext"}, true, {"admob_winNext"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placementsAsked.front() + (c.filled.empty() ? " without fill" : " with " + c.filled.front()));
    // Calls and log lines pile up across rows, so both are emptied to let each row be compared on
    // its own.
    ClearCalls();
    logged.clear();
    SetFilled(c.filled);
    int actions = 0;
    const auto action = [&] { ++actions; };
    const bool shown = c.rewarded ? AndroidHandle::showRewardAd("admob_outSteps", action)
                                  : AndroidHandle::showInterstitialAd("admob_winNext", action);
    EXPECT_EQ(shown, c.shown);
    Strings expected;
    for (const std::string& p : c.placementsAsked)
      expected.push_back("VantorHelper.showInterstitialOrRewardAd|main-activity|" + p);
    EXPECT_EQ(Calls(), expected);
    if (c.logLine) {
      EXPECT_TRUE(Logged(c.logLine)) << c.logLine;
    }
    // An interstitial's follow-up runs once, before the advert; a reward waits for the host.
    EXPECT_EQ(actions, c.rewarded ? 0 : 1);
    // This covers the row where nothing was shown as well: the callback is kept even then, so a
    // matching result still pays it.
    if (c.rewarded) {
      FinishRewardedAd("admob_outSteps_true");
      EXPECT_EQ(actions, 1) << "the fallback advert's reward still arrives through the result";
    }
  }
  // Any other advert type has no fallback.
  ClearCalls();
  EXPECT_FALSE(AndroidHandle::ShowAD("admob_banner", "3", {}));
  // A single logged call shows that no catch-all placement was asked.
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(HostTest, ResultStringsDecideTheReward) {
  SetFilled({"admob_outSteps"});
  for (const Testing::RewardResultCase& c : Testing::RewardResultCases()) {
    SCOPED_TRACE("result '" + c.result + "'");
    int paid = 0;
    AndroidHandle::showRewardAd("admob_outSteps", [&] { ++paid; });
    FinishRewardedAd(c.result);
    EXPECT_EQ(paid, c.paid);
    // The conversion of a stored callback to bool is explicit, hence the cast; true means a reward
    // is still waiting for a result.
    EXPECT_EQ(static_cast<bool>(AndroidHandle::RewardAC), c.stillPending);
    // The lambda refers to this pass's paid, so a callback left pending must be dropped before
    // that variable goes out of scope.
    AndroidHandle::RewardAC = nullptr;
  }
}

TEST_F(HostTest, ARewardThatNeverArrivesGrantsNothing) {
  SetFilled({"admob_outSteps"});
  int first = 0;
  int second = 0;
  AndroidHandle::showRewardAd("admob_outSteps", [&] { ++first; });
  world.StepSeconds(5);
  EXPECT_EQ(first, 0);
  // The next request replaces the lost one: only the newest reward can be paid.
  AndroidHandle::showRewardAd("admob_outSteps", [&] { ++second; });
  FinishRewardedAd("admob_outSteps_true");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(HostTest, ABrokenHelperShowsNothingAndKeepsTheRewardPending) {
  bridge->CallStatic(helper, "setBroken", {true});
  int paid = 0;
  // The helper's failure comes back as false plus one log line that carries both the placement and
  // the Java message; no JavaError reaches the caller.
  EXPECT_FALSE(AndroidHandle::showRewardAd("admob_outSteps", [&] { ++paid; }));
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(AndroidHandle::RewardAC);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("ShowAD admob_outSteps failed"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("advert SDK not initialised"), std::string::npos) << logged[0];
}

TEST_F(HostTest, HelperAndActivityAreFetchedOnceForTheProcess) {
  // SetUp has already fetched the helper, so it is forgotten here to make the first call below
  // fetch it again, this time in the log being counted.
  AndroidHandle::ForgetJavaHandles();
  // With fill, the interstitial needs only one call; without it the catch-all would add another
  // and change the total.
  SetFilled({"admob_winHome"});
  AndroidHandle::showInterstitialAd("admob_winHome", {});
  AndroidHandle::showBannerAd();
  FirebaseReport::reportEventModuleClick("daily");
  const Strings calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "VantorHelper.getInstance"), 1);
  // One getInstance, then one call each for the interstitial, the banner and the analytics event.
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(HostTest, AnalyticsEventsReachTheHelperAsThreeParallelArrays) {
  // reportEventBuyBubble is given only the state. Its level comes from this preference, which
  // gives the values "12,1" below.
  Platform::PlayerPrefs::SetInt("last_selected_level", 12);
  FirebaseReport::reportGameEnd(true, 7, 2, 18);
  FirebaseReport::reportGameEnd(false, 7, 0, 0);
  FirebaseReport::reportEventBuyBubble(1);
  FirebaseReport::reportEventModuleClick("levelbox");
  // After the event name come the parameter names, their values, and a third array with one entry
  // per parameter. A win sends level, star and step; a loss sends the level alone and leaves out
  // the other two arguments.
  EXPECT_EQ(Calls(), (Strings{
                         "VantorHelper.vantorCallReport|round_win|level,star,step|7,2,18|1,0,1",
                         "VantorHelper.vantorCallReport|round_failed|level|7|1",
                         "VantorHelper.vantorCallReport|round_buybubblestate|level,state|12,1|1,1",
                         "VantorHelper.vantorCallReport|module_check|moduletype|levelbox|0",
                     }));
  EXPECT_FALSE(fs::exists(AnalyticsLog::FilePath())) << "on the host nothing is stored locally";
}

TEST_F(HostTest, UnitsCallTheirHelpersWithTheActivityFirst) {
  const GameSettings settings = GameSettings::Current();
  // Only the change in this counter matters, so its value is noted before the calls and compared
  // afterwards.
  const int desktopVibrations = Platform::Device::VibrateCount();
  AndroidUnits::Vibrate();
  // An empty text is not passed on, so the expected list holds only the second toast.
  AndroidUnits::showToast("");
  AndroidUnits::showToast("Saved \u2713");
  AndroidUnits::showNotification("Daily level", "A new level is waiting");
  // The argument becomes the last field of the logged call, while the page to open is built from
  // the application id in the settings.
  AndroidUnits::JumpMarketShop("com.android.vending");
  EXPECT_EQ(Calls(), (Strings{
                         "VibrateHelper.StartVibrate|main-activity|200",
                         "ToastTool.ShowToast|main-activity|Saved \u2713",
                         "NotificationHelper.showNotification|main-activity|Daily level|A new level is waiting",
                         "Activity.startActivity|main-activity|android.intent.action.VIEW|market://details?id=" +
                             settings.applicationId + "|com.android.vending",
                     }));
  EXPECT_EQ(Platform::Device::VibrateCount(), desktopVibrations) << "the phone vibrates, not the desktop";
}

TEST_F(HostTest, AUnitWhoseClassIsMissingLogsAndCarriesOn) {
  GameSettings settings = GameSettings::Current();
  // The class is looked up when a toast is first shown, and the previous TearDown dropped any
  // handle, so changing the name here still takes effect. The next SetUp puts the loaded settings
  // back.
  settings.toastClass = "com.lostrada.vantor.NoToast";
  GameSettings::SetCurrent(settings);
  AndroidUnits::showToast("hello");
  EXPECT_TRUE(Calls().empty());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("com.lostrada.vantor.NoToast not found"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace Quorrel
