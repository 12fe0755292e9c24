// Every button of the in-level popups clicked with the mouse in a real window, where it is drawn:
// levels are shot with the mouse, paused, continued, restarted, lost and won. ctest runs this
// binary inside xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progression/LevelSceneBuilder.h"
#include "screens/AnimatedButton.h"
#include "screens/BuyBoostersPopup.h"
#include "screens/BuyCoinsPopup.h"
#include "screens/ConfirmationPopup.h"
#include "screens/InGameBoosterButton.h"
#include "screens/InGameBoostersWidget.h"
#include "screens/LosePopup.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/PausePopup.h"
#include "screens/SpriteSwapper.h"
#include "screens/WinPopup.h"
#include "services/CoinsSystem.h"
#include "services/SoundSystem.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/Shooter.h"
#include "support/PopupFlowFixture.h"
#include "window/InWindow.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

// Plays levels with real mouse clicks and follows each popup button to its effect. The fixture
// supplies the world, the current screen and the helpers that shoot, open popups and tap; this
// class adds the map scene. Each test first brings a level to the state it needs, taps a button on
// the top popup, lets frames run, and then reads the outcome from PlayerPrefs, the level's report
// or the popup stack. Coins, stock and switches live in PlayerPrefs, so the tests set them to
// known values before the tap that changes them.
class PopupButtonsTest : public InWindow<PopupFlowFixture> {
 protected:
  void SetUp() override {
    InWindow<PopupFlowFixture>::SetUp();
    // Home and quit lead to the map.
    RegisterLevelScene(world.engine().scenes());
  }

  // The picture a switch of the pause popup shows.
  static std::shared_ptr<Sprite> IconOf(const AnimatedButton& button) {
    // The swapper is looked up below the button, so both switches must carry one with its image
    // set.
    return button.GetComponentInChildren<SpriteSwapper>(true)->image->sprite();
  }
};

TEST_F(PopupButtonsTest, ThePausePopupSwitchesContinuesRestartsAndQuits) {
  // Opposite starting values make the two clicks below flip in both directions, sound from 1 to 0
  // and vibration from 0 to 1. The later reads default to -1, so a missing key cannot pass as
  // either value.
  PlayerPrefs::SetInt(SoundSystem::SoundEnabledKey, 1);
  PlayerPrefs::SetInt(GameLogic::VibrationKey, 0);
  Play(kPlainLevel);
  // Two reports are kept, one before and one after the shot: declining a question must leave the
  // second, and a restart must bring back the first.
  const std::string fresh = Shots::Report(*screen);
  ShootUp();
  const std::string played = Shots::Report(*screen);
  // If the shot changed nothing, the two comparisons further down could not tell a restart from a
  // declined one.
  ASSERT_NE(played, fresh);

  PausePopup* pause = Pause();
  ASSERT_NE(pause, nullptr);
  Tap(&pause->soundButton->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, -1), 0);
  // Shared pointers compare by address, so the button must show the same sprite object that the
  // atlas hands out.
  EXPECT_EQ(IconOf(*pause->soundButton), SpriteAtlas::Get("icon_sound_off"));
  Tap(&pause->vibrateButton->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt(GameLogic::VibrationKey, -1), 1);
  EXPECT_EQ(IconOf(*pause->vibrateButton), SpriteAtlas::Get("icon_vibration_on"));

  // Both questions declined: the pause stays, the level is as it was.
  for (const char* button : {"Restart", "Quit"}) {
    SCOPED_TRACE(button);
    Tap(ButtonOfTop(button));
    ASSERT_NE(AwaitTop<ConfirmationPopup>(), nullptr);
    Tap(ButtonOfTop("No"));
    world.StepSeconds(0.6f);
    // Comparing pointers shows that the same pause popup is on top again, not a newly opened one.
    EXPECT_EQ(Top<PausePopup>(), pause);
  }
  EXPECT_EQ(Shots::Report(*screen), played);

  // The dimmed area and the continue button each resume play.
  TapMask();
  world.StepSeconds(0.5f);
  EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
  EXPECT_TRUE(screen->CanPlayerShoot());
  ASSERT_NE(Pause(), nullptr);
  Tap(ButtonOfTop("Continue"));
  world.StepSeconds(0.5f);
  EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
  EXPECT_TRUE(screen->CanPlayerShoot());

  ASSERT_NE(Pause(), nullptr);
  Tap(ButtonOfTop("Restart"));
  ASSERT_NE(AwaitTop<ConfirmationPopup>(), nullptr);
  Tap(ButtonOfTop("Yes"));
  // The restarted level takes some frames to become playable, so the report is compared only after
  // that.
  ASSERT_TRUE(world.StepUntil([&] { return screen->CanPlayerShoot(); }, 10));
  EXPECT_EQ(Shots::Report(*screen), fresh);

  // This reference turns false once the old screen is destroyed, which is how the wait below sees
  // that the level was left.
  const Ref<GameScreen> left = screen;
  ASSERT_NE(Pause(), nullptr);
  Tap(ButtonOfTop("Quit"));
  ASSERT_NE(AwaitTop<ConfirmationPopup>(), nullptr);
  Tap(ButtonOfTop("Yes"));
  ASSERT_TRUE(world.StepUntil([&] { return !left; }, 3)) << "the level scene was not left";
  EXPECT_EQ(world.scene().name(), kLevelSceneName);
  EXPECT_GT(sdl->framesDrawn(), 0u);
}

TEST_F(PopupButtonsTest, OutOfShotsTheLevelIsContinuedTwiceThenLostReplayedAndLeft) {
  // With one extra bubble for coins and one for an advert, each continue gives a single shot, and
  // firing it brings the out-of-bubbles popup back.
  OverrideConfig({{"NumExtraBubbles", 1}, {"ADExtraBubbles", 1}});
  ASSERT_NE(RunOutOfShots(), nullptr);
  const int price = screen->GameConfig.ExtraBubblesCost;
  // The purse holds exactly the price, so a correct purchase leaves 0 and any other charge shows.
  PlayerPrefs::SetInt(CoinsSystem::CoinsKey, price);
  Tap(ButtonOfTop("Buy"));
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 0);
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 1);
  // The new bubble has to be ready before the next shot is fired.
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 5));
  ShootUp();

  ASSERT_NE(AwaitTop<OutOfBubblesPopup>(), nullptr);
  Tap(ButtonOfTop("Watch"));
  // The advert gives the shot without touching the coins, which were already 0.
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 0);
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 1);
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 5));
  ShootUp();

  ASSERT_NE(AwaitTop<OutOfBubblesPopup>(), nullptr);
  Tap(CloseButtonOfTop());
  LosePopup* lose = AwaitTop<LosePopup>();
  ASSERT_NE(lose, nullptr);
  // The balance was 0 before the loss, so it now equals the consolation coins alone.
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), lose->GameConfig.GameLoseGetGold);
  Tap(ButtonOfTop("Replay"));
  ASSERT_TRUE(world.StepUntil([&] { return Shots::Settled(*screen); }, 10));
  // Replay must restore the original single shot and all four bubbles, with nothing left over from
  // the two continues.
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 1);
  EXPECT_EQ(screen->Level()->GetAllBubbleCount(), 4);

  ShootUp();
  ASSERT_NE(AwaitTop<OutOfBubblesPopup>(), nullptr);
  Tap(CloseButtonOfTop());
  ASSERT_NE(AwaitTop<LosePopup>(), nullptr);
  const Ref<GameScreen> left = screen;
  Tap(ButtonOfTop("Home"));
  ASSERT_TRUE(world.StepUntil([&] { return !left; }, 3)) << "the level scene was not left";
  EXPECT_EQ(world.scene().name(), kLevelSceneName);
}

TEST_F(PopupButtonsTest, AnEmptyBoosterIsBoughtForCoinsAndForAnAdvertAndTheCoinShopTopsUp) {
  Play(kPlainLevel);
  InGameBoosterButton& lineBomb = *screen->inGameBoostersWidget->buttons[0];
  const std::string stockKey = PlayerBubbles::BoosterCountKey(lineBomb.boosterBubbleType);
  // An empty stock is what makes the tap open the shop instead of using the booster.
  PlayerPrefs::SetInt(stockKey, 0);
  Tap(&lineBomb.gameObject());
  BuyBoostersPopup* shop = AwaitTop<BuyBoostersPopup>();
  ASSERT_NE(shop, nullptr);
  // Price and pack size come from the popup itself, so the expectations follow the configuration.
  const int price = shop->GetBoosterCost(shop->boosterBubbleType);
  const int pack = shop->GetBoosterAmount(shop->boosterBubbleType);
  PlayerPrefs::SetInt(CoinsSystem::CoinsKey, price);

  Tap(ButtonOfTop("Buy"));
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), pack);
  Tap(ButtonOfTop("Watch"));
  // One pack was bought and one came from the advert: a pack of 3 would give 3 and then 6.
  EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), 2 * pack);
  EXPECT_EQ(lineBomb.amountText->text(), std::to_string(2 * pack));

  // With the coins spent, buying again opens the coin shop; its advert pays, its close returns.
  world.StepSeconds(AnimatedButton::kBlockSeconds);  // a button ignores clicks just after one
  Tap(ButtonOfTop("Buy"));
  ASSERT_NE(AwaitTop<BuyCoinsPopup>(), nullptr);
  Tap(ButtonOfTop("Watch"));
  // The purse was empty, so the balance is exactly the advert's payment.
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), BuyCoinsPopup::kAdvertCoins);
  Tap(CloseButtonOfTop());
  world.StepSeconds(0.6f);
  // The booster shop stayed open beneath the coin shop and is the same object as before.
  EXPECT_EQ(Top<BuyBoostersPopup>(), shop);
  EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), 2 * pack);

  Tap(CloseButtonOfTop());
  world.StepSeconds(0.6f);
  EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
  EXPECT_TRUE(screen->CanPlayerShoot());
}

TEST_F(PopupButtonsTest, TheWinPopupReplaysGoesHomeAndMovesOn) {
  ASSERT_NE(Win(), nullptr);
  Tap(ButtonOfTop("Replay"));
  ASSERT_TRUE(world.StepUntil([&] { return Shots::Settled(*screen); }, 10));
  // Both bubbles are back and the score is 0, so nothing of the won round carries over.
  EXPECT_EQ(screen->Level()->GetAllBubbleCount(), 2);
  EXPECT_EQ(screen->GameLogic->GameState.Score, 0);

  ASSERT_NE(Win(false), nullptr);
  const Ref<GameScreen> left = screen;
  Tap(ButtonOfTop("Home"));
  ASSERT_TRUE(world.StepUntil([&] { return !left; }, 3)) << "the level scene was not left";
  EXPECT_EQ(world.scene().name(), kLevelSceneName);

  ASSERT_NE(Win(), nullptr);
  Tap(ButtonOfTop("Next"));
  ASSERT_TRUE(world.StepUntil([&] { return screen->CanPlayerShoot(); }, 10));
  // The level data and the number shown on screen are checked separately, as one could change
  // without the other.
  EXPECT_EQ(screen->levelInfo.Number, kPlainLevel);
  EXPECT_EQ(screen->LevelNum->text(), std::to_string(kPlainLevel));
}

}  // namespace
}  // namespace Quorrel::Testing
