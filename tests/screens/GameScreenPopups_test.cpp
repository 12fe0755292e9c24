// The level-start popups on a plain screen: the map's start popup and the new-bubble table.
#include <string>

#include <gtest/gtest.h>

#include "platform/render/SpriteAtlas.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameSceneTemplates.h"
#include "screens/GameScreen.h"
#include "screens/LevelNewBubblePopup.h"
#include "screens/PopupTemplates.h"
#include "screens/StartGamePopup.h"
#include "support/ScreenFixture.h"

namespace Quorrel::Testing {
namespace {

// Checks what the player is shown around the start of a level: the start popup's title, stars and
// stored level choice, and the table of levels that introduce a bubble. The fixture registers the
// popup templates first, because OpenStartPopup opens its popup by template key and then loads the
// level into it. The table test needs neither screen nor world.
class LevelStartPopupTest : public ScreenFixture {
 protected:
  LevelStartPopupTest() {
    PopupTemplates::Register();
    GameSceneTemplates::RegisterLevelStartPopups();
  }

  StartGamePopup& OpenStartPopup(int level) {
    StartGamePopup* opened = nullptr;
    // The callback writes to a local by reference, so it has to run before this function returns;
    // the step below gives the opening a frame to get there.
    std::function<void(StartGamePopup&)> onOpened = [&](StartGamePopup& p) { opened = &p; };
    screen->OpenPopup<StartGamePopup>(GameSceneTemplates::kStartGamePopup, onOpened);
    world.Step();
    EXPECT_NE(opened, nullptr);
    opened->LoadLevelData(level);
    return *opened;
  }
};

TEST_F(LevelStartPopupTest, TheStartPopupLightsTheStoredStars) {
  // Stored before the popup loads level 9, so that two of its three stars turn gold.
  Platform::PlayerPrefs::SetInt("level_stars_9", 2);
  StartGamePopup& popup = OpenStartPopup(9);
  EXPECT_EQ(popup.levelText->text(), "Level 9");
  const auto gold = Platform::SpriteAtlas::Get("star_gold");
  EXPECT_EQ(popup.star1Image->sprite(), gold);
  EXPECT_EQ(popup.star2Image->sprite(), gold);
  EXPECT_NE(popup.star3Image->sprite(), gold);

  StartGamePopup& unplayed = OpenStartPopup(10);
  EXPECT_NE(unplayed.star1Image->sprite(), gold) << "no stored stars: the template's look stays";

  unplayed.OnPlayButtonPressed();
  // The fallback of 0 differs from the expected 10, so a level that was not stored fails here.
  EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey, 0), 10);
}

TEST(LevelNewBubbleTable, SevenLevelsIntroduceABubble) {
  int introduced = 0;
  // Each has_value() adds 0 or 1, so the sum counts the introducing levels from 1 to 100.
  for (int level = 1; level <= 100; ++level) introduced += LevelNewBubblePopup::IntroductionFor(level).has_value();
  EXPECT_EQ(introduced, 7);
  ASSERT_TRUE(LevelNewBubblePopup::IntroductionFor(16));
  EXPECT_STREQ(LevelNewBubblePopup::IntroductionFor(16)->name, "Laser Bomb");
  EXPECT_EQ(LevelNewBubblePopup::IntroductionFor(66)->spriteIndex, 7);
  EXPECT_FALSE(LevelNewBubblePopup::IntroductionFor(17));
}

}  // namespace
}  // namespace Quorrel::Testing
