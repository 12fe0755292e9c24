// The rating popup as the player meets it: on the level map, after the day's third win, once a
// day, never after rating; played through the real scenes (map → level → win → home → map).
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/GradePopup.h"
#include "screens/RatingTrigger.h"
#include "screens/WinPopup.h"
#include "support/MapLoopFixture.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

class RatingOnMap : public MapLoopFixture {
 protected:
  // From the map: level 1's button, play, the winning shot, home; then the map settles.
  void WinLevelOneAndGoHome() {
    LevelButton* first = ButtonOf(1);
    ASSERT_NE(first, nullptr);
    TapAt(CentreOf(*first));
    StartGamePopup* start = AwaitStartPopup();
    ASSERT_NE(start, nullptr);
    PlayFrom(*start);
    ASSERT_FALSE(HasFatalFailure());
    WinAndGoHome();
    ASSERT_FALSE(HasFatalFailure());
    world.StepSeconds(RatingTrigger::kSettleSeconds + 0.8f);
  }

  GradePopup* RatingOnTop() {
    GameObject* top = MapTopPopup();
    return top ? top->GetComponent<GradePopup>() : nullptr;
  }
  static int WinsToday() {
    return PlayerPrefs::GetInt(WinPopup::kLevelCountKeyPrefix + Clock::ShortDateString(), 0);
  }
};

TEST_F(RatingOnMap, TheThirdWinOfTheDayAsksOnceAndRatingEndsIt) {
  OpenMap();
  world.StepSeconds(RatingTrigger::kSettleSeconds + 0.8f);
  EXPECT_EQ(RatingOnTop(), nullptr) << "a fresh player is not asked";

  for (int win = 1; win <= 2; ++win) {
    WinLevelOneAndGoHome();
    EXPECT_EQ(WinsToday(), win);
    EXPECT_EQ(RatingOnTop(), nullptr) << "asked after win " << win;
  }
  WinLevelOneAndGoHome();
  EXPECT_EQ(WinsToday(), 3);
  GradePopup* rating = RatingOnTop();
  ASSERT_NE(rating, nullptr) << "the third win of the day asks for a rating";
  EXPECT_EQ(map->CurrentPopups().size(), 1u);
  Tap(ButtonLabelled(&rating->gameObject(), "Rate"));  // five stars, untouched
  world.StepSeconds(0.8f);
  EXPECT_EQ(RatingOnTop(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(GradePopup::kRatedKey), 1);

  // More wins the same day, and the day after: never asked again.
  WinLevelOneAndGoHome();
  EXPECT_EQ(RatingOnTop(), nullptr);
  Clock::AddSeconds(24 * 3600);
  for (int win = 1; win <= 3; ++win) WinLevelOneAndGoHome();
  EXPECT_EQ(WinsToday(), 3);
  EXPECT_EQ(RatingOnTop(), nullptr);
}

TEST_F(RatingOnMap, ClosedWithoutRatingItAsksAgainOnlyTheNextDay) {
  OpenMap();
  for (int win = 1; win <= 3; ++win) WinLevelOneAndGoHome();
  GradePopup* rating = RatingOnTop();
  ASSERT_NE(rating, nullptr);
  rating->Close();
  world.StepSeconds(0.8f);

  WinLevelOneAndGoHome();
  EXPECT_EQ(RatingOnTop(), nullptr) << "shown once already today";
  Clock::AddSeconds(24 * 3600);
  for (int win = 1; win <= 2; ++win) WinLevelOneAndGoHome();
  EXPECT_EQ(RatingOnTop(), nullptr) << "only two wins on the new day";
  WinLevelOneAndGoHome();
  EXPECT_NE(RatingOnTop(), nullptr);
}

}  // namespace
}  // namespace Quorrel::Testing
