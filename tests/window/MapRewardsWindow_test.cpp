// The map's rewards with the mouse in a real window: the online box clicked where it is drawn,
// the login reward claimed, then the full level box opened and its chest played to the end.
// ctest runs this binary inside xvfb-run.
#include <gtest/gtest.h>

#include "progression/BoxPopup.h"
#include "support/MapRewardsFixture.h"
#include "window/InWindow.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

class MapRewardsWindowTest : public InWindow<MapRewardsFixture> {};

TEST_F(MapRewardsWindowTest, TheLoginRewardAndAFullLevelBoxAreCollectedByClicks) {
  OpenMapWith(4, {{BoxInfo::kLevelBoxKey, config.LevelBoxMax}});
  world.StepSeconds(0.5f);

  OnlineBoxPopup* online = OpenOnlinePopup();
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(Listed(*online), std::vector<int>{0});
  Press(ButtonLabelled(&online->gameObject(), "Claim"));
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Stored(OnlineRewards::ReceivedKey, -1), 0);
  const Ref<OnlineBoxPopup> leaving = online;
  Tap(MapCloseButton());
  ASSERT_TRUE(world.StepUntil([&] { return !leaving; }, 2)) << "the close button did not close the popup";
  EXPECT_FALSE(OnlineBox()->isReceivedState);

  BoxInfo* boxes = Boxes();
  ASSERT_NE(boxes, nullptr);
  ASSERT_TRUE(Shown(boxes->LevelBoxOpenBtn));
  Tap(boxes->LevelBoxOpenBtn.Get());
  BoxPopup* box = AwaitMapPopup<BoxPopup>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Stored(BoxInfo::kLevelBoxKey), 0);
  EXPECT_EQ(Coins(), 60);
  world.StepSeconds(2);
  ASSERT_TRUE(Shown(box->Continue));
  const Ref<BoxPopup> opened = box;
  Tap(ButtonLabelled(&box->gameObject(), "Continue"));
  ASSERT_TRUE(world.StepUntil([&] { return !opened; }, 2)) << "continue did not close the box";
  EXPECT_EQ(Coins(), 60);
  EXPECT_FALSE(Shown(Boxes()->LevelBoxOpenBtn));
  EXPECT_GT(sdl->framesDrawn(), 0u);
}

}  // namespace
}  // namespace Quorrel::Testing
