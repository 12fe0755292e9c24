// The game's loop through the real scenes: the map opens, a level button opens the start popup,
// play fades to the level, the win popup's home fades back to the map, which shows the progress.
#include <gtest/gtest.h>

#include "board/GameLogic.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/EndGamePopup.h"
#include "support/MapLoopFixture.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

// The empty subclass only gives the suite its own name; the helpers and the shared `world`, `map`,
// `list` and `screen` come from the fixture.
class MapLoop : public MapLoopFixture {};

TEST_F(MapLoop, AWonLevelAndHomeBringBackTheMapWithTheNextLevelCurrentAndTheStarsEarned) {
  OpenMap();
  ASSERT_TRUE(map && list);
  EXPECT_EQ(world.scene().name(), kLevelSceneName);
  LevelButton* first = ButtonOf(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LookOf(*first), "current");
  ASSERT_NE(ButtonOf(2), nullptr);
  EXPECT_EQ(LookOf(*ButtonOf(2)), "locked");
  EXPECT_EQ(map->NextLevelText->text(), "Level 1");
  // Kept so the rebuilt map can be checked for the same number of live cells after the trip
  // through the level.
  const int rowsAlive = static_cast<int>(list->Cells().size());

  ASSERT_TRUE(TakesTapsAtItsCentre(*first));
  TapAt(CentreOf(*first));
  StartGamePopup* start = AwaitStartPopup();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->levelText->text(), "Level 1");
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey, ""), LevelScreen::kLevelButtonGameType);
  EXPECT_FALSE(PlayerPrefs::HasKey(GameScreen::kLastSelectedLevelKey)) << "stored before play was pressed";

  // `map` is pointed at a new screen later, so this separate Ref watches the old one: it turns
  // false once that screen is gone, which is how the test knows the scene has changed.
  const Ref<LevelScreen> leftMap = map;
  Tap(PlayButtonOf(*start));
  EXPECT_EQ(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey, 0), 1);
  ASSERT_TRUE(world.StepUntil([&] { return !leftMap; }, 3)) << "play did not leave the map";
  EXPECT_EQ(world.scene().name(), kGameSceneName);
  // `screen` has to be taken from the newly loaded scene before anything below reads it.
  Adopt();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  world.StepSeconds(0.6f);
  EXPECT_EQ(screen->levelInfo.Number, 1);

  ASSERT_NE(Win(false), nullptr);
  // Winning level 1 moves the stored next level to 2, and the single star stored here is what the
  // map later draws as "*..".
  EXPECT_EQ(PlayerPrefs::GetInt(GameLogic::NextLevelKey, 0), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("level_stars_1", 0), 1);
  const Ref<GameScreen> leftLevel = screen;
  Tap(ButtonOfTop("Home"));
  ASSERT_TRUE(world.StepUntil([&] { return !leftLevel; }, 3)) << "home did not leave the level";
  EXPECT_EQ(world.scene().name(), kLevelSceneName);
  // The first map is gone by now, so `map` and `list` must be fetched again before the buttons are
  // looked at.
  AdoptMap();
  ASSERT_TRUE(map && list);
  EXPECT_EQ(FindGameScreen(), nullptr);
  // The fade lifts over the new map.
  world.StepSeconds(0.6f);

  ASSERT_NE(ButtonOf(1), nullptr);
  EXPECT_EQ(LookOf(*ButtonOf(1)), "passed");
  EXPECT_EQ(StarsOf(*ButtonOf(1)), "*..");
  EXPECT_EQ(LookOf(*ButtonOf(2)), "current");
  EXPECT_EQ(StarsOf(*ButtonOf(2)), "");
  EXPECT_EQ(LookOf(*ButtonOf(3)), "locked");
  EXPECT_EQ(map->NextLevelText->text(), "Level 2");
  EXPECT_EQ(static_cast<int>(list->Cells().size()), rowsAlive);
  // Being drawn as current is not enough: the newly unlocked button must also be the one that
  // receives a tap at its centre.
  EXPECT_TRUE(TakesTapsAtItsCentre(*ButtonOf(2)));
}

}  // namespace
}  // namespace Quorrel::Testing
