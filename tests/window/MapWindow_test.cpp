// The game's loop with the mouse in a real window: level 1 clicked on the map where it is drawn,
// played with an aimed shot to the win, home clicked, and the map found with level 2 current and
// level 1 showing its star, where the next click lands. ctest runs this binary inside xvfb-run.
#include <gtest/gtest.h>

#include "platform/store/PlayerPrefs.h"
#include "support/MapLoopFixture.h"
#include "window/InWindow.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

class MapWindowTest : public InWindow<MapLoopFixture> {};

TEST_F(MapWindowTest, Level1ClickedPlayedAndWonLeadsHomeToLevel2Current) {
  OpenMap();
  ASSERT_TRUE(map && list);
  LevelButton* first = ButtonOf(1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(LookOf(*first), "current");
  ASSERT_TRUE(TakesTapsAtItsCentre(*first));
  TapAt(CentreOf(*first));
  StartGamePopup* start = AwaitStartPopup();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->levelText->text(), "Level 1");
  PlayFrom(*start);
  ASSERT_FALSE(HasFatalFailure());
  WinAndGoHome();
  ASSERT_FALSE(HasFatalFailure());
  world.StepSeconds(0.6f);

  LevelButton* passed = ButtonOf(1);
  LevelButton* current = ButtonOf(2);
  ASSERT_TRUE(passed && current);
  EXPECT_EQ(LookOf(*passed), "passed");
  EXPECT_EQ(StarsOf(*passed), "*..");
  EXPECT_EQ(LookOf(*current), "current");
  EXPECT_TRUE(TakesTapsAtItsCentre(*passed));
  ASSERT_TRUE(TakesTapsAtItsCentre(*current));
  // Level 2 is where it is drawn: a click there opens its start popup.
  TapAt(CentreOf(*current));
  StartGamePopup* next = AwaitStartPopup();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->levelText->text(), "Level 2");
  EXPECT_GT(sdl->framesDrawn(), 0u);
}

}  // namespace
}  // namespace Quorrel::Testing
