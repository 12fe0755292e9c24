// The rewards of the level map as the app builds them, over the real store: the online-time box
// and its popup, the level and star boxes with the box popup, and the daily challenge through
// the level and back. Taps land where the elements are laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/BoxInfo.h"
#include "progression/BoxPopup.h"
#include "progression/DailyChallenge.h"
#include "progression/OnlineBoxInfo.h"
#include "progression/OnlineBoxPopup.h"
#include "progression/OnlineRewards.h"
#include "progression/TimeDownHelper.h"
#include "screens/AdvisePopup.h"
#include "screens/AlertPopup.h"
#include "screens/GameUi.h"
#include "screens/LosePopup.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/GameConfiguration.h"
#include "support/MapRewardsFixture.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

using MapRewards = MapRewardsFixture;

// ---- the online-time box ---------------------------------------------------------------------

TEST_F(MapRewards, AFreshDayListsOnlyTheLoginRewardPaidPlainOrDoubled) {
  // Both passes start from an empty store and press one button, so the only difference is the
  // payment: 10 coins plain, 20 doubled.
  for (const auto& [word, coins] : std::vector<std::pair<const char*, int>>{{"Claim", 10}, {"Claim x2", 20}}) {
    SCOPED_TRACE(word);
    OpenMapWith(4);
    OnlineBoxPopup* popup = OpenOnlinePopup();
    ASSERT_NE(popup, nullptr);
    // The rewards are named by the seconds they need. A fresh day has reached only threshold 0,
    // the login reward; the next one needs 300.
    EXPECT_EQ(Listed(*popup), std::vector<int>{0});
    EXPECT_TRUE(Shown(popup->ClaimActiveBtn) && Shown(popup->DoubleClaimActiveBtn));
    Press(ButtonLabelled(&popup->gameObject(), word));
    EXPECT_EQ(Coins(), coins);
    // The key holds the threshold of the last collected reward, so 0 means the login reward was
    // taken. The fallback of -1 would show that nothing was stored.
    EXPECT_EQ(Stored(OnlineRewards::ReceivedKey, -1), 0);
    EXPECT_TRUE(popup->RewardList.empty());
    EXPECT_FALSE(Shown(popup->ClaimActiveBtn) || Shown(popup->DoubleClaimActiveBtn));
    EXPECT_TRUE(Shown(popup->ClaimUnActiveBtn) && Shown(popup->DoubleClaimUnActiveBtn));
    EXPECT_TRUE(Shown(popup->Slots[0].Selected));
    // A second press finds nothing to pay.
    Press(ButtonLabelled(&popup->gameObject(), word));
    // The balance is compared with the same total as before, so a repeated press that paid again
    // would show as 20 or 40.
    EXPECT_EQ(Coins(), coins);
    // The map's box turns back to its countdown.
    EXPECT_FALSE(OnlineBox()->isReceivedState);
    EXPECT_TRUE(Shown(OnlineBox()->TimeTransForm));
    // Without this the second pass would start with the login reward already collected and 10
    // coins in hand, and would find nothing to claim.
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(MapRewards, AfterAThousandSecondsFourRewardsAreCollectedInOrderOnePerPress) {
  // 1000 seconds reach the thresholds 0, 300, 600 and 900. The booster stocks are set to zero so
  // the counts checked below are exactly what the rewards added.
  OpenMapWith(4, {{OnlineRewards::OnlineTimeKey, 1000}, {kEnergyKey, 0}, {kRocketKey, 0}});
  OnlineBoxPopup* popup = OpenOnlinePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Listed(*popup), (std::vector<int>{0, 300, 600, 900}));
  // The fifth slot lies beyond the four rewards reached, so it must carry no tick.
  EXPECT_FALSE(Shown(popup->Slots[4].Selected));
  // The numbers are running totals after the press, not the amount that press pays.
  struct Step {
    const char* word;
    int received, coins, energy, rockets;
  };
  // The last one doubled: the 15-minute reward gives two of each booster.
  const Step steps[] = {{"Claim", 0, 10, 0, 0}, {"Claim", 300, 30, 0, 0}, {"Claim", 600, 30, 1, 0}, {"Claim x2", 900, 30, 3, 2}};
  // The totals rise by 10 coins, then 20 more, then one energy. The doubled last press adds two of
  // each booster, taking energy from 1 to 3 and rockets from 0 to 2.
  for (const Step& step : steps) {
    Press(ButtonLabelled(&popup->gameObject(), step.word));
    EXPECT_EQ(Stored(OnlineRewards::ReceivedKey, -1), step.received);
    EXPECT_EQ(Coins(), step.coins);
    EXPECT_EQ(Stored(kEnergyKey), step.energy);
    EXPECT_EQ(Stored(kRocketKey), step.rockets);
  }
  EXPECT_TRUE(popup->RewardList.empty());
  EXPECT_TRUE(Shown(popup->ClaimUnActiveBtn));
  Tap(MapCloseButton());
  world.StepSeconds(1);
  // Reopened, the collected ones carry their ticks and nothing is listed.
  popup = OpenOnlinePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->RewardList.empty());
  // The first four slots match thresholds 0, 300, 600 and 900, all collected before the popup was
  // closed.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown(popup->Slots[i].Selected)) << i;
}

TEST_F(MapRewards, TheCountdownRunsToTheNextRewardAndTheBoxShowsWhenOneIsDue) {
  // With 900 collected, the next reward falls due at 1200 seconds, the moment the first two cases
  // lie on either side of.
  OpenMapWith(4, {{OnlineRewards::ReceivedKey, 900}});
  OnlineBoxInfo* box = OnlineBox();
  ASSERT_NE(box, nullptr);
  struct Case {
    int t;
    const char* text;
    bool collectable;
  };
  // At 1190 the reward at 1200 is 10 seconds away. At 1210 it is due, and the countdown already
  // runs to 1800: 590 seconds, or 09:50. At 0 with nothing collected the login reward is due and
  // the countdown runs to 300, or 05:00.
  for (const Case& c : {Case{1190, "00:10", false}, Case{1210, "09:50", true}, Case{0, "05:00", true}}) {
    // The login reward is due only while nothing is collected, so the last case has to take back
    // the 900 stored at the start.
    if (c.t == 0) PlayerPrefs::SetInt(OnlineRewards::ReceivedKey, -1);
    // The counter is set by hand and the box refreshed at once, with no frame in between, so the
    // timer cannot move the value before the text is read.
    TimeDownHelper::OnlineTime = c.t;
    box->Refresh();
    EXPECT_EQ(box->TimeDownText->text(), c.text) << c.t;
    EXPECT_EQ(box->isReceivedState, c.collectable) << c.t;
    EXPECT_EQ(Shown(box->ClaimTransform), c.collectable) << c.t;
    EXPECT_EQ(Shown(box->TimeTransForm), !c.collectable) << c.t;
  }
}

TEST_F(MapRewards, TheBoxAppearsOnceLevelFourIsUnlocked) {
  // The two values sit on either side of the limit: the box is absent at 3 and present at 4.
  for (const auto& [next, shown] : std::vector<std::pair<int, bool>>{{3, false}, {4, true}}) {
    OpenMapWith(next);
    world.Step();
    EXPECT_EQ(OnlineBox() != nullptr, shown) << "next_level " << next;
  }
}

TEST_F(MapRewards, OffTheNetworkTheBoxAdvisesGoingOnline) {
  OpenMapWith(4);
  // Switched off only after the map has opened, so the box is already there to be tapped and the
  // tap itself has to notice the missing network.
  Device::SetInternetReachable(false);
  Tap(&OnlineBox()->gameObject());
  AdvisePopup* tip = AwaitMapPopup<AdvisePopup>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->textLabel->text(), OnlineBoxInfo::kOfflineTip);
  EXPECT_EQ(Coins(), 0);
  // The tap off the network must leave the store as it was: nothing collected and no coins paid.
  EXPECT_EQ(Stored(OnlineRewards::ReceivedKey, -1), -1);
}

TEST_F(MapRewards, ANewDayWhileTheGameRunsStartsTheRewardsOverOnce) {
  // 1800 is the last threshold of the day, so with all three counters there nothing is left to
  // wait for or to collect.
  const std::vector<std::pair<const char*, int>> allCollected{
      {OnlineRewards::OnlineTimeKey, 1800}, {OnlineRewards::CanReceivedKey, 1800}, {OnlineRewards::ReceivedKey, 1800}};
  OpenMapWith(5, allCollected);
  EXPECT_EQ(OnlineBox(), nullptr) << "every reward of the day is collected";
  world.StepSeconds(2);
  // Two seconds have passed and the counter has not moved, because it stops at 1800.
  EXPECT_EQ(TimeDownHelper::OnlineTime, 1800);

  // Only the clock moves on; the running process and its static counters stay as they are, so the
  // reset has to come from noticing the new date.
  Clock::AddSeconds(24 * 3600);
  // Loads the map scene anew, as a return from a level would, and points `map` at the new screen.
  // The stored counters are left alone, so any change in them comes from the game.
  auto reopen = [&] {
    ASSERT_TRUE(world.engine().scenes().LoadSceneNow(kLevelSceneName));
    world.Step(2);
    AdoptMap();
  };
  reopen();
  ASSERT_NE(OnlineBox(), nullptr);
  // The fallback of 99 tells a stored -1 apart from a missing key: the reset must write the value.
  EXPECT_EQ(Stored(OnlineRewards::ReceivedKey, 99), -1);
  // The timer that had rested at 30 minutes counts again.
  world.StepSeconds(3);
  // The range covers the three seconds just run plus the frames spent reopening. A counter still
  // resting at 1800 would fail the upper bound.
  EXPECT_GE(TimeDownHelper::OnlineTime, 3);
  EXPECT_LE(TimeDownHelper::OnlineTime, 5);
  OnlineBoxPopup* popup = OpenOnlinePopup();
  ASSERT_NE(popup, nullptr);
  Tap(ButtonLabelled(&popup->gameObject(), "Claim"));
  EXPECT_EQ(Coins(), 10);
  Tap(MapCloseButton());
  world.StepSeconds(1);

  // Later maps of the same day keep what was collected: the login reward is not paid again.
  reopen();
  // The date has not changed since the last map, so the collected login reward stays recorded as 0
  // and is not set back to -1.
  EXPECT_EQ(Stored(OnlineRewards::ReceivedKey, -1), 0);
  // Three seconds were counted before the popup and one more while it closed. A counter restarted
  // by this second map would fall below 4.
  EXPECT_GE(TimeDownHelper::OnlineTime, 4);
  popup = OpenOnlinePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->RewardList.empty());
}

// The first five numbers are written to the store before the map opens; the rest is what the game
// is expected to make of them.
struct DamagedStore {
  int onlineTime, received, canReceived, levelBox, starBox;
  int readTime, readReceived;  // what the game reads them as
  std::vector<int> listed;     // the rewards the popup offers
};

// Combines the map fixture with a gtest parameter, so each row of the suite below runs as its own
// test on a fresh fixture.
class DamagedRewardCounters : public MapRewards, public ::testing::WithParamInterface<DamagedStore> {};

// Opens the map over one damaged store, checks that the counters were brought into range, then
// presses Claim more often than there are rewards and compares the payment with the schedule.
TEST_P(DamagedRewardCounters, ShowSaneElementsAndNeverPayTwice) {
  const DamagedStore& c = GetParam();
  OpenMapWith(10, {{OnlineRewards::OnlineTimeKey, c.onlineTime},
                   {OnlineRewards::ReceivedKey, c.received},
                   {OnlineRewards::CanReceivedKey, c.canReceived},
                   {BoxInfo::kLevelBoxKey, c.levelBox},
                   {BoxInfo::kStarBoxKey, c.starBox}});
  // The timer has ticked a little since it read the store.
  EXPECT_GE(TimeDownHelper::OnlineTime, c.readTime);
  EXPECT_LE(TimeDownHelper::OnlineTime - c.readTime, 2);
  // A stored value that is no threshold is read as the highest one below it: 450 becomes 300, and
  // 1000 becomes 900. A negative one becomes -1.
  EXPECT_EQ(Stored(OnlineRewards::ReceivedKey, -1), c.readReceived);
  BoxInfo* boxes = Boxes();
  ASSERT_NE(boxes, nullptr);
  // A negative count is shown as zero, so -4 gives "0 / 10" when the box holds ten.
  EXPECT_EQ(boxes->LevelProcessText->text(), std::to_string(std::max(0, c.levelBox)) + " / " + std::to_string(config.LevelBoxMax));
  EXPECT_EQ(boxes->StarProcessText->text(), std::to_string(std::max(0, c.starBox)) + "/" + std::to_string(config.StarBoxMax));
  EXPECT_FALSE(Shown(boxes->LevelBoxOpenBtn) || Shown(boxes->StarBoxOpenBtn));
  // The correction must reach the store as well as the text; otherwise the next win would count up
  // from a negative number.
  EXPECT_GE(Stored(BoxInfo::kLevelBoxKey), 0);
  EXPECT_GE(Stored(BoxInfo::kStarBoxKey), 0);
  OnlineBoxInfo* box = OnlineBox();
  // The box may be missing only when nothing is due, as in the row where the day's last reward is
  // already collected.
  if (!box) {
    EXPECT_TRUE(c.listed.empty()) << "a reward is due but the box is gone";
    return;
  }
  // Five characters is the length of a text such as "09:50"; a negative or overlong time would
  // change it.
  EXPECT_EQ(box->TimeDownText->text().size(), 5u);
  OnlineBoxPopup* popup = OpenOnlinePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Listed(*popup), c.listed);
  const int before = Coins();
  // One press more than there are rewards: the extra one must find nothing to pay.
  for (size_t i = 0; i < c.listed.size() + 1; ++i) Press(ButtonLabelled(&popup->gameObject(), "Claim"));
  EXPECT_TRUE(popup->RewardList.empty());
  // The expected sum is read from the schedule, so it follows changes of the amounts. The booster
  // reward at 600 adds no coins, so that row expects zero, while the row listing 0 expects the
  // login coins.
  int paid = 0;
  for (int threshold : c.listed)
    for (const OnlineRewards::Entry& entry : OnlineRewards::Schedule())
      if (entry.threshold == threshold) paid += entry.reward.CoinCount;
  EXPECT_EQ(Coins() - before, paid);
}

// The rows are a store of negative values, read as a fresh day; values far past the end, held at
// 1800 with everything collected; a received value between two thresholds, which leaves 600 due;
// and a received value ahead of the online time, which leaves nothing due.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedRewardCounters,
                         ::testing::Values(DamagedStore{-50, -7, -3, -4, -9, 0, -1, {0}},
                                           DamagedStore{5000, 99999, 77777, -1, 0, 1800, 1800, {}},
                                           DamagedStore{700, 450, 450, 3, -1, 700, 300, {600}},
                                           DamagedStore{950, 1000, 42, 0, 0, 950, 900, {}}));

// ---- the level box and the star box --------------------------------------------------------

TEST_F(MapRewards, TheWinThatFillsTheLevelBoxShowsItsButtonAndOpeningPaysFiftyDoubledToAHundred) {
  // The texts "10 / 10" and the test's idea of one win short of full rest on this number, so a
  // changed configuration stops the test here with a clear reason.
  ASSERT_EQ(config.LevelBoxMax, 10) << "the shipped configuration";
  // Starts at 9 of 10, so that the single win below is the one that fills the box.
  OpenMapWith(1, {{BoxInfo::kLevelBoxKey, config.LevelBoxMax - 1}});
  EXPECT_FALSE(Shown(Boxes()->LevelBoxOpenBtn));
  Tap(&ButtonOf(1)->gameObject());
  StartGamePopup* start = AwaitStartPopup();
  ASSERT_NE(start, nullptr);
  PlayFrom(*start);
  WinAndGoHome();
  world.Step();
  BoxInfo* boxes = Boxes();
  ASSERT_NE(boxes, nullptr);
  EXPECT_EQ(boxes->LevelProcessText->text(), "10 / 10");
  EXPECT_FLOAT_EQ(boxes->LevelProcess->fillAmount(), 1.0f);
  ASSERT_TRUE(Shown(boxes->LevelBoxOpenBtn));
  // Read after the win and the return home, so any coins the win itself paid stay out of the sums
  // below.
  const int coins = Coins();

  Tap(boxes->LevelBoxOpenBtn.Get());
  // Checked before the popup is awaited: the tap itself takes the ten wins out of the box, which
  // also hides the button.
  EXPECT_EQ(Stored(BoxInfo::kLevelBoxKey), 0);
  EXPECT_FALSE(Shown(boxes->LevelBoxOpenBtn));
  BoxPopup* popup = AwaitMapPopup<BoxPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsStarBox);
  EXPECT_EQ(Coins(), coins + 50) << "the reward is paid as the chest opens";
  EXPECT_FALSE(Shown(popup->Continue) || Shown(popup->ADBtn)) << "the buttons wait for the opening";
  world.StepSeconds(2.0f);
  ASSERT_TRUE(Shown(popup->Continue) && Shown(popup->ADBtn));
  EXPECT_FALSE(Shown(popup->Content));
  // The counter is static and may already hold earlier requests, so only its change from here is
  // compared.
  const int interstitials = AndroidHandle::interstitialRequests;
  Tap(ButtonLabelled(&popup->gameObject(), "Double"));
  // Doubling pays the same 50 once more on top of the 50 paid at the opening, 100 in all.
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(popup->LevelItemText->text(), "X100");
  EXPECT_FALSE(Shown(popup->ADBtn));
  // A plain pointer would not show that the popup is gone; the Ref turns false when it is
  // destroyed.
  const Ref<BoxPopup> open = popup;
  Tap(ButtonLabelled(&popup->gameObject(), "Continue"));
  EXPECT_TRUE(world.StepUntil([&] { return !open; }, 2)) << "continue did not close the popup";
  EXPECT_EQ(AndroidHandle::interstitialRequests, interstitials) << "closing after the advert shows no interstitial";
  EXPECT_EQ(Coins(), coins + 100);
}

TEST_F(MapRewards, AStarBoxHoldingTwoBoxesWorthKeepsOneAndItsBoosterDoubles) {
  // Holds exactly two boxes' worth, so opening one must take away a single StarBoxMax and leave
  // the other.
  OpenMapWith(10, {{BoxInfo::kStarBoxKey, 2 * config.StarBoxMax}, {kEnergyKey, 0}, {kRocketKey, 0}});
  BoxInfo* boxes = Boxes();
  ASSERT_TRUE(Shown(boxes->StarBoxOpenBtn));
  Tap(boxes->StarBoxOpenBtn.Get());
  EXPECT_EQ(Stored(BoxInfo::kStarBoxKey), config.StarBoxMax);
  EXPECT_TRUE(Shown(boxes->StarBoxOpenBtn)) << "the second box's worth keeps the button";
  BoxPopup* popup = AwaitMapPopup<BoxPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsStarBox);
  // The box may give either booster, so the test asks the popup which one it was and follows that
  // key.
  const char* key = popup->boosterBubbleType == PurchasableBoosterBubbleType::Energy ? kEnergyKey : kRocketKey;
  // The sum and the single count are both 1, which together prove that the other booster was not
  // given.
  EXPECT_EQ(Stored(kEnergyKey) + Stored(kRocketKey), 1);
  EXPECT_EQ(Stored(key), 1);
  world.StepSeconds(2.0f);
  Tap(ButtonLabelled(&popup->gameObject(), "Double"));
  EXPECT_EQ(Stored(key), 2);
  EXPECT_EQ(popup->StarItemText->text(), "X2");

  // Without the advert, leaving goes through the interstitial.
  Tap(ButtonLabelled(&popup->gameObject(), "Continue"));
  world.StepSeconds(1);
  // Taken after the first popup has closed, so only the closing of the second, undoubled box can
  // raise the count.
  const int interstitials = AndroidHandle::interstitialRequests;
  Tap(boxes->StarBoxOpenBtn.Get());
  EXPECT_EQ(Stored(BoxInfo::kStarBoxKey), 0);
  popup = AwaitMapPopup<BoxPopup>();
  ASSERT_NE(popup, nullptr);
  world.StepSeconds(2.0f);
  const Ref<BoxPopup> open = popup;
  Tap(ButtonLabelled(&popup->gameObject(), "Continue"));
  EXPECT_TRUE(world.StepUntil([&] { return !open; }, 2));
  EXPECT_EQ(AndroidHandle::interstitialRequests, interstitials + 1);
  // Two from the doubled first box and one from the second; summing both stocks makes it
  // irrelevant which booster the second box gave.
  EXPECT_EQ(Stored(kEnergyKey) + Stored(kRocketKey), 3);
}

TEST_F(MapRewards, AWorseReplayLowersTheStarBoxByTheStarsLost) {
  // One star on a level that had three loses two, so the box goes from 5 to 3.
  OpenMapWith(2, {{"level_stars_1", 3}, {BoxInfo::kStarBoxKey, 5}});
  Tap(&ButtonOf(1)->gameObject());
  StartGamePopup* start = AwaitStartPopup();
  ASSERT_NE(start, nullptr);
  PlayFrom(*start);
  WinAndGoHome();
  EXPECT_EQ(Stored(BoxInfo::kStarBoxKey), 3) << "a one-star replay of a three-star level";
  // The level's own record keeps its best result; only the star box falls.
  EXPECT_EQ(Stored("level_stars_1"), 3);
  world.Step();
  EXPECT_EQ(Boxes()->StarProcessText->text(), "3/" + std::to_string(config.StarBoxMax));
}

// ---- the daily challenge --------------------------------------------------------------------

class DailyChallengeOnTheMap : public MapRewards {
 protected:
  // The level file for the default day is written before a test opens the map, so it is in place
  // when the daily button looks for it. A test may write over it afterwards.
  DailyChallengeOnTheMap() { WriteDailyLevel(World::DefaultDate().day, 3, kPairRow, kPairGoals); }

  // Looked up by name on every call, because each return home builds a new map with a new button.
  GameObject* DailyButton() { return GameObject::Find("DailyButton"); }

  // Presses the daily button and waits until the level is playable.
  void PlayDaily() {
    // The ASSERTs in this helper end only the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The Ref to the old map shows when the
    // scene has been left.
    const Ref<LevelScreen> leftMap = map;
    Tap(DailyButton());
    ASSERT_TRUE(world.StepUntil([&] { return !leftMap; }, 3)) << "the daily button did not leave the map";
    Adopt();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
    world.StepSeconds(0.6f);
  }

  // Leaves the level through the top popup's button with the given label and waits for the old
  // screen to go, then adopts the new map so that `map` can be used again.
  void GoHomeBy(const char* word) {
    const Ref<GameScreen> leftLevel = screen;
    Tap(ButtonOfTop(word));
    ASSERT_TRUE(world.StepUntil([&] { return !leftLevel; }, 3)) << "home did not leave the level";
    world.Step();
    AdoptMap();
    ASSERT_TRUE(map);
  }
};

TEST_F(DailyChallengeOnTheMap, AWinStoresTheDayPaysFiftyAndAnotherGoIsRefused) {
  // The level and both box counters start at values of their own, so the checks after the win can
  // tell that a daily level leaves all three untouched.
  OpenMapWith(7, {{BoxInfo::kLevelBoxKey, 2}, {BoxInfo::kStarBoxKey, 4}});
  // Month and day are written without leading zeros.
  const std::string key = "daily2026-3-14";
  ASSERT_NO_FATAL_FAILURE(PlayDaily());
  EXPECT_TRUE(AndroidHandle::isDailyLevel);
  // The fallback of 9 separates a stored 0 from a missing key; 0 means started but not won.
  EXPECT_EQ(Stored(key.c_str(), 9), 0) << "the first press of the day creates the key";
  EXPECT_TRUE(screen->GameUi->DailyText->activeInHierarchy());
  ShootUp();
  WinPopup* win = AwaitTop<WinPopup>(15);
  ASSERT_NE(win, nullptr);
  // The win turns the 0 into 1, and this is the value that makes the next press a refusal.
  EXPECT_EQ(Stored(key.c_str()), 1);
  EXPECT_EQ(Coins(), 50);
  EXPECT_FALSE(win->retryButton->activeInHierarchy());
  EXPECT_EQ(Stored("next_level"), 7);
  EXPECT_EQ(Stored(BoxInfo::kLevelBoxKey), 2);
  EXPECT_EQ(Stored(BoxInfo::kStarBoxKey), 4);
  ASSERT_NO_FATAL_FAILURE(GoHomeBy("Home"));
  EXPECT_FALSE(AndroidHandle::isDailyLevel) << "numbered levels are played again from the map";

  // Still true at the end only if the map was never left; `map` alone is compared with nothing.
  const Ref<LevelScreen> stayed = map;
  Tap(DailyButton());
  AlertPopup* refusal = AwaitMapPopup<AlertPopup>();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->textLabel->text(), DailyChallenge::kComeBackTomorrow);
  EXPECT_TRUE(stayed) << "the refusal stays on the map";
  EXPECT_FALSE(AndroidHandle::isDailyLevel);
  EXPECT_EQ(Coins(), 50);
}

TEST_F(DailyChallengeOnTheMap, ALostDailyLevelCanBePlayedAgain) {
  // Replaces the file written by the constructor for the same day with a level that one shot uses
  // up without winning.
  WriteDailyLevel(World::DefaultDate().day, 1, kCorners, "[]");
  OpenMapWith(7);
  // The second pass is the real check: it can start only if the 0 left by the first loss does not
  // count as played.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_NO_FATAL_FAILURE(PlayDaily());
    ShootUp();
    ASSERT_NE(AwaitTop<OutOfBubblesPopup>(), nullptr);
    // Closing the offer of more bubbles gives the level up, which brings the lose popup.
    Tap(CloseButtonOfTop());
    ASSERT_NE(AwaitTop<LosePopup>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(GoHomeBy("Home"));
    EXPECT_EQ(Stored("daily2026-3-14", 9), 0);
  }
}

TEST_F(DailyChallengeOnTheMap, TheDayOfTheMonthPicksTheLevelAndFormsTheKey) {
  // Day 31's level is a row of three, unlike any other.
  WriteDailyLevel(31, 3, R"([".", ".", ".", ".", "c7", "c7", "c7", ".", ".", ".", "."])", "[]");
  // Only the day is changed, so the key keeps the default year and month. The clock is set before
  // the map opens.
  LocalDateTime last = World::DefaultDate();
  last.day = 31;
  Clock::SetFixed(last);
  OpenMapWith(7);
  ASSERT_NO_FATAL_FAILURE(PlayDaily());
  ASSERT_EQ(screen->levelInfo.Tiles.size(), 1u);
  int bubbles = 0;
  // A tile is an optional and an empty cell holds no value, so adding `has_value()` counts the
  // bubbles: 3 of the 11 cells.
  for (const auto& tile : screen->levelInfo.Tiles.front().Tiles) bubbles += tile.has_value();
  EXPECT_EQ(bubbles, 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("daily2026-3-31"));

  // Only the key is formed here and no level is opened, so day 5 needs no level file.
  LocalDateTime fifth = World::DefaultDate();
  fifth.day = 5;
  Clock::SetFixed(fifth);
  EXPECT_EQ(WinPopup::DailyKey(), "daily2026-3-5");
}

TEST_F(DailyChallengeOnTheMap, AMissingDailyLevelIsNamedAndTheMapStaysUsable) {
  // No level is written for day 9; the constructor wrote only the default day's.
  LocalDateTime day = World::DefaultDate();
  day.day = 9;
  Clock::SetFixed(day);
  OpenMapWith(7);
  const Ref<LevelScreen> stayed = map;
  Tap(DailyButton());
  AlertPopup* alert = AwaitMapPopup<AlertPopup>();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->textLabel->text().find("daily/9.json"), std::string::npos) << alert->textLabel->text();
  // The flag has to stay off when loading fails, or the numbered level started next would be taken
  // for the daily one.
  EXPECT_FALSE(AndroidHandle::isDailyLevel);
  Tap(MapCloseButton());
  world.StepSeconds(1);
  EXPECT_TRUE(stayed);
  Tap(&ButtonOf(7)->gameObject());
  EXPECT_NE(AwaitStartPopup(), nullptr) << "the map still plays its levels";
}

}  // namespace
}  // namespace Quorrel::Testing
