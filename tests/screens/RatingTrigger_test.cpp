// When the rating popup is offered: a screen carrying the trigger opens it after the day's third
// win, once a day at most, never after the player rated, and never over another popup.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/GradePopup.h"
#include "screens/RatingTrigger.h"
#include "screens/WinPopup.h"
#include "support/RatingFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;

class RatingTriggerTest : public Testing::RatingFixture {
 protected:
  static std::string Today(const char* prefix) { return prefix + Clock::ShortDateString(); }
  static void WinsToday(int wins) { PlayerPrefs::SetInt(Today(WinPopup::kLevelCountKeyPrefix), wins); }

  // The screen as a freshly loaded map: the trigger starts with it.
  void Attach() { screen->gameObject().AddComponent<RatingTrigger>(); }
  // The map opened again: a new trigger, given time to ask.
  void Reopen() {
    DestroyImmediate(screen->gameObject().GetComponent<RatingTrigger>());
    Attach();
    world.StepSeconds(RatingTrigger::kSettleSeconds + 0.5f);
  }
  bool Asked() { return TopAs<GradePopup>() != nullptr; }
};

TEST_F(RatingTriggerTest, AsksOnlyFromTheThirdWinOfTheDay) {
  struct Case {
    int wins;
    bool rated;
    bool shownToday;
    bool asks;
  };
  const Case cases[] = {
      {0, false, false, false}, {2, false, false, false}, {3, false, false, true}, {7, false, false, true},
      {3, true, false, false},  {3, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wins " << c.wins << " rated " << c.rated << " shown " << c.shownToday);
    PlayerPrefs::DeleteAll();
    WinsToday(c.wins);
    if (c.rated) PlayerPrefs::SetInt(GradePopup::kRatedKey, 1);
    if (c.shownToday) PlayerPrefs::SetInt(Today(WinPopup::kRateStateKeyPrefix), 1);
    EXPECT_EQ(RatingTrigger::ShouldAsk(), c.asks);
    Attach();
    world.StepSeconds(RatingTrigger::kSettleSeconds + 0.5f);
    EXPECT_EQ(Asked(), c.asks);
    while (!screen->CurrentPopups().empty()) {
      screen->CloseCurrentPopup();
      world.StepSeconds(0.6f);
    }
    DestroyImmediate(screen->gameObject().GetComponent<RatingTrigger>());
  }
}

TEST_F(RatingTriggerTest, WaitsForTheSceneToSettleAndForOpenPopupsToClose) {
  WinsToday(3);
  screen->OpenPopup(PopupTemplates::kAlertPopup);
  Attach();
  world.StepSeconds(RatingTrigger::kSettleSeconds * 0.8f);
  EXPECT_FALSE(Asked());
  world.StepSeconds(RatingTrigger::kSettleSeconds + 1);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);  // the alert, alone
  EXPECT_FALSE(Asked());
  screen->CloseCurrentPopup();
  world.StepSeconds(0.5f);
  EXPECT_TRUE(Asked());
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
}

TEST_F(RatingTriggerTest, OnceADayAndNeverAgainAfterRating) {
  WinsToday(3);
  Attach();
  world.StepSeconds(RatingTrigger::kSettleSeconds + 0.5f);
  ASSERT_TRUE(Asked());
  TopAs<GradePopup>()->Close();
  world.StepSeconds(0.6f);

  // The map opened again the same day, after more wins: not again.
  WinsToday(5);
  Reopen();
  EXPECT_FALSE(Asked());

  // The next day, after three wins, it asks again; the player rates five stars.
  Clock::AddSeconds(24 * 3600);
  WinsToday(3);
  Reopen();
  ASSERT_TRUE(Asked());
  TopAs<GradePopup>()->OnRateButtonPressed();
  world.StepSeconds(0.6f);
  EXPECT_TRUE(screen->CurrentPopups().empty());

  // Rated: never again, whatever the day brings.
  Clock::AddSeconds(24 * 3600);
  WinsToday(9);
  Reopen();
  EXPECT_FALSE(Asked());
}

}  // namespace
}  // namespace Quorrel
