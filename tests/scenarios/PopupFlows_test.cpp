// The popups of the level scene as a player meets them, headless: the scene's own templates, its
// buttons tapped through the input queue, from the pause button, the last shot, a booster button
// and a won level to what each choice leaves behind.
#include <string>

#include <gtest/gtest.h>

#include "board/GameLogic.h"
#include "devtools/ShotsRunner.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/LevelSceneBuilder.h"
#include "screens/AlertPopup.h"
#include "screens/BuyBoostersPopup.h"
#include "screens/BuyCoinsPopup.h"
#include "screens/ConfirmationPopup.h"
#include "screens/EndGamePopup.h"
#include "screens/InGameBoosterButton.h"
#include "screens/InGameBoostersWidget.h"
#include "screens/LosePopup.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/PausePopup.h"
#include "services/CoinsSystem.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/SwapBubbleArrowAnim.h"
#include "support/PopupFlowFixture.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;
using Platform::Ref;

class PopupFlows : public PopupFlowFixture {
 protected:
  // Reads through the current screen, so a level must be open when it is called.
  const GameConfiguration& Config() const { return screen->GameConfig; }
};

TEST_F(PopupFlows, PauseContinuesByItsButtonOrTheDimmedArea) {
  // Each way of continuing gets a freshly opened level, so the second pass does not depend on what
  // the first one left.
  for (const bool byMask : {false, true}) {
    SCOPED_TRACE(byMask ? "mask" : "button");
    Play(kPlainLevel);
    ASSERT_NE(Pause(), nullptr);
    if (byMask)
      TapMask();
    else
      Tap(ButtonOfTop("Continue"));
    world.Step();
    EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
    EXPECT_FALSE(screen->IsInputLocked());
    world.StepSeconds(0.5f);
    // Input is unlocked at once, but shooting is checked only after half a second, when the popup
    // has had time to go.
    EXPECT_TRUE(screen->CanPlayerShoot());
    ShootUp();
    // The shot was really taken: one bubble of the plain level's budget remains.
    EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 1);
  }
}

// A paused game does not move: the swap arrow's turn stops under the pause popup while the popup
// itself opens, and after Continue it turns on from the angle where it stopped.
TEST_F(PopupFlows, ThePausedLevelStandsStillAndGoesOnWhereItStood) {
  Play(kPlainLevel);
  // The arrow is reached by its component, searching the objects of the scene, so the test does
  // not depend on the object's name.
  SwapBubbleArrowAnim* arrow = nullptr;
  for (const auto& object : world.scene().objects())
    if (auto* found = object->GetComponent<SwapBubbleArrowAnim>()) arrow = found;
  ASSERT_NE(arrow, nullptr);
  auto angle = [&] { return arrow->transform().localRotation(); };
  // Into the turning half of the arrow's six-second loop.
  ASSERT_TRUE(world.StepUntil([&] {
    // The arrow rests for part of its loop, so the test looks for a frame that changes the angle.
    // The limit of seven seconds is longer than one full loop, so a turning arrow is met wherever
    // the loop stands.
    const float before = angle();
    world.Step();
    return angle() != before;
  }, 7));
  PausePopup* pause = Pause();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(world.scene().paused());
  // Taken once the scene is paused; from here to Continue the angle must stay exactly the same,
  // which is why it is compared without a tolerance.
  const float held = angle();
  world.StepSeconds(4.0f);
  EXPECT_EQ(angle(), held) << "the arrow stood still under the pause";
  // The next wake lies in the future, so the engine may sleep between frames instead of being
  // asked to draw without a break.
  EXPECT_GT(world.engine().NextWakeMicros(), world.engine().time().unscaledMicros)
      << "nothing under the open pause keeps the game awake";

  Tap(ButtonOfTop("Continue"));
  EXPECT_FALSE(world.scene().paused());
  // The tolerance leaves room for the turning that has already resumed by the time the tap
  // returns.
  EXPECT_NEAR(angle(), held, 12.0f) << "it goes on from where it stood, it does not jump";
  world.StepSeconds(0.5f);
  EXPECT_NE(angle(), held) << "and it turns again";
  EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
}

TEST_F(PopupFlows, DecliningARestartOrAQuitKeepsThePauseAndTheLevel) {
  struct Case {
    const char* button;
    const char* question;
  };
  // Both buttons lead through the same confirmation popup and differ only in the question, so one
  // body covers them.
  for (const Case c : {Case{"Restart", PausePopup::kRestartQuestion}, Case{"Quit", PausePopup::kQuitQuestion}}) {
    SCOPED_TRACE(c.button);
    Play(kPlainLevel);
    ShootUp();
    // Taken after a shot, so the level differs from a fresh one and a restart by mistake would
    // change the report.
    const std::string played = Shots::Report(*screen);
    PausePopup* pause = Pause();
    ASSERT_NE(pause, nullptr);
    Tap(ButtonOfTop(c.button));
    ConfirmationPopup* question = AwaitTop<ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->primaryText->text(), c.question);
    Tap(ButtonOfTop("No"));
    // Gives a restart or a fade started in spite of the "No" time to show itself before the state
    // is checked.
    world.StepSeconds(1.5f);
    ASSERT_TRUE(screen) << "the scene was left";
    // Compared by address: it must be the same pause popup as before the question, not a newly
    // opened one.
    EXPECT_EQ(Top<PausePopup>(), pause);
    EXPECT_EQ(screen->CurrentPopups().size(), 1u);
    EXPECT_TRUE(screen->IsInputLocked());
    EXPECT_TRUE(world.scene().paused()) << "the question came and went over the paused level";
    EXPECT_EQ(Shots::Report(*screen), played);
  }
}

TEST_F(PopupFlows, AConfirmedRestartRebuildsTheBoardAndResetsTheShots) {
  Play(kPlainLevel);
  const std::string fresh = Shots::Report(*screen);
  ShootUp();
  // Makes sure the shot changed the report; otherwise the match with `fresh` at the end would
  // prove nothing.
  ASSERT_NE(Shots::Report(*screen), fresh);
  ASSERT_NE(Pause(), nullptr);
  Tap(ButtonOfTop("Restart"));
  ASSERT_NE(AwaitTop<ConfirmationPopup>(), nullptr);
  Tap(ButtonOfTop("Yes"));
  world.Step();
  EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
  // The confirmed restart is recorded as a retry in the store.
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey, ""), "retry");
  // The condition tests `screen` first, since the lambda runs while the level is being rebuilt.
  ASSERT_TRUE(world.StepUntil([&] { return screen && screen->CanPlayerShoot(); }, 10));
  EXPECT_EQ(Shots::Report(*screen), fresh);
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesUseCount(), 0);
}

TEST_F(PopupFlows, AConfirmedQuitFadesToTheMap) {
  // The map scene must be registered before the quit, because the fade ends by loading it.
  RegisterLevelScene(world.engine().scenes());
  Play(kPlainLevel);
  ShootUp();
  // Watches the old screen: it must still live partway through the fade and be gone when the map
  // has loaded.
  const Ref<GameScreen> left = screen;
  ASSERT_NE(Pause(), nullptr);
  Tap(ButtonOfTop("Quit"));
  ASSERT_NE(AwaitTop<ConfirmationPopup>(), nullptr);
  Tap(ButtonOfTop("Yes"));
  // The scene stays under the fade until it is dark.
  world.StepSeconds(0.3f);
  EXPECT_TRUE(left);
  ASSERT_TRUE(world.StepUntil([&] { return !left; }, 2)) << "the level scene was not left";
  EXPECT_EQ(world.scene().name(), kLevelSceneName);
  EXPECT_EQ(FindGameScreen(), nullptr);
  EXPECT_NE(FindLevelScrollController(), nullptr);
}

// With a budget of one shot the launcher deals two bubbles; the second is never fired, so it is
// still in its slot beside the empty launcher under the offer. A continue deals a fresh pair in
// its place rather than on top of it.
TEST_F(PopupFlows, TheUnfiredSecondBubbleWaitsInItsSlotAndMakesWayOnAContinue) {
  Play(kOneShotLevel);
  // The continue keeps the same screen, so this reference stays good through the whole test.
  PlayerBubbles& launcher = *screen->PlayerBubbles;
  // The helper counts the bubbles lying at a slot, so a second one dealt on top of another would
  // show as 2.
  EXPECT_EQ(LauncherBubblesAt(launcher.PrimarySlot()), 1);
  EXPECT_EQ(LauncherBubblesAt(launcher.SecondarySlot()), 1);
  ShootUp();
  ASSERT_NE(AwaitTop<OutOfBubblesPopup>(), nullptr);
  EXPECT_FALSE(launcher.primaryBubble);
  EXPECT_EQ(launcher.numBubblesText->text(), "0");
  EXPECT_EQ(LauncherBubblesAt(launcher.PrimarySlot()), 0);
  EXPECT_EQ(LauncherBubblesAt(launcher.SecondarySlot()), 1);

  Tap(ButtonOfTop("Watch"));
  // `CanPlayerShoot` alone is not awaited; the launcher must also hold its new bubble before the
  // slots are counted.
  ASSERT_TRUE(world.StepUntil([&] { return screen->CanPlayerShoot() && launcher.currentBubble; }, 5));
  world.StepSeconds(1);
  EXPECT_EQ(LauncherBubblesAt(launcher.PrimarySlot()), 1);
  // Exactly one again: the unfired bubble was replaced by the new pair's second bubble. Had it
  // stayed, the count would be 2.
  EXPECT_EQ(LauncherBubblesAt(launcher.SecondarySlot()), 1);
}

TEST_F(PopupFlows, TheOutOfBubblesOfferContinuesForCoinsOrAnAdvertOrAlerts) {
  struct Case {
    const char* name;
    const char* button;
    int coinsOverPrice;  // coins before the press, against the price
    bool continues;
  };
  // The two purchases leave 0 and 35 coins. The advert is taken with one coin too few, which shows
  // that it does not ask for the price, and the same balance makes the last purchase fail.
  for (const Case c : {Case{"exact coins", "Buy", 0, true}, Case{"spare coins", "Buy", 35, true},
                       Case{"advert", "Watch", -1, true}, Case{"too few coins", "Buy", -1, false}}) {
    SCOPED_TRACE(c.name);
    OutOfBubblesPopup* offer = RunOutOfShots();
    ASSERT_NE(offer, nullptr);
    const int price = Config().ExtraBubblesCost;
    const int coins = price + c.coinsOverPrice;
    // Set after the offer has opened, so the press has to judge by the balance at that moment.
    PlayerPrefs::SetInt(CoinsSystem::CoinsKey, coins);
    EXPECT_EQ(offer->priceText->text(), std::to_string(price));
    Tap(ButtonOfTop(c.button));
    // Only a successful purchase takes coins; an advert and a refused purchase leave the balance
    // as it was.
    const bool paid = c.continues && std::string(c.button) == "Buy";
    EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), paid ? coins - price : coins);
    if (!c.continues) {
      AlertPopup* alert = AwaitTop<AlertPopup>();
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->textLabel->text(), OutOfBubblesPopup::kNotEnoughCoinsText);
      ASSERT_EQ(screen->CurrentPopups().size(), 2u);
      // The stack runs from the bottom up, so the offer is at index 0 and the alert lies above it.
      EXPECT_EQ(screen->CurrentPopups()[0].Get(), &offer->gameObject()) << "the offer stays under the alert";
      EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 0);
      continue;
    }
    // Coins and the advert grant bubbles from separate settings, so the expected number depends on
    // how the player continued.
    const int granted = paid ? Config().NumExtraBubbles : Config().ADExtraBubbles;
    EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), granted);
    world.Step();
    EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
    ASSERT_TRUE(world.StepUntil([&] { return Shots::Settled(*screen); }, 5));
    ShootUp();
    EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), granted - 1);
    // One shot used up the budget and one followed the continue. The count runs on over the
    // continue, unlike a restart, which sets it to 0.
    EXPECT_EQ(screen->PlayerBubbles->NumBubblesUseCount(), 2);
    EXPECT_FALSE(screen->losePopupRequested);
  }
}

TEST_F(PopupFlows, GivingUpOpensTheLosePopupHalfASecondLaterWithTheConsolation) {
  ASSERT_NE(RunOutOfShots(), nullptr);
  // Read before the offer is declined, so the difference below is the consolation alone.
  const int coins = CoinsSystem::Instance().Coins();
  Tap(CloseButtonOfTop());
  ASSERT_FALSE(screen->isOpenNoBubblesPopup) << "the offer did not close";
  // Counted from the moment the offer has closed. Two and a half frames of 1/60 s are allowed
  // either way, so about 0.46 to 0.54 s passes.
  const float waited = SecondsUntil([&] { return Top<LosePopup>() != nullptr; }, 2);
  // The popup joins the stack on the frame after the 0.5 s request.
  EXPECT_NEAR(waited, 0.5f, 2.5f / 60);
  LosePopup* lose = AwaitTop<LosePopup>();
  ASSERT_NE(lose, nullptr);
  const int consolation = lose->GameConfig.GameLoseGetGold;
  EXPECT_GT(consolation, 0) << "the shipped configuration pays a consolation";
  EXPECT_EQ(CoinsSystem::Instance().Coins(), coins + consolation);
  EXPECT_EQ(lose->goldText->text(), "+" + std::to_string(consolation));
  // The offer has left the stack and the lose popup is its only entry.
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
}

TEST_F(PopupFlows, AnEmptyBoosterButtonSellsAPackForCoinsOrAnAdvert) {
  struct Case {
    const char* button;
    int coinsOverPrice;
    bool paid;
  };
  // The purchase starts with 25 coins to spare and must leave 25. The advert starts one coin short
  // and must hand over the same pack without touching the balance.
  for (const Case c : {Case{"Buy", 25, true}, Case{"Watch", -1, false}}) {
    SCOPED_TRACE(c.button);
    Play(kPlainLevel);
    InGameBoosterButton& lineBomb = *screen->inGameBoostersWidget->buttons[0];
    const std::string stockKey = PlayerBubbles::BoosterCountKey(lineBomb.boosterBubbleType);
    // With no stock left, a tap on the button opens the shop instead of using a booster.
    PlayerPrefs::SetInt(stockKey, 0);
    Tap(&lineBomb.gameObject());
    BuyBoostersPopup* shop = AwaitTop<BuyBoostersPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->boosterBubbleType, PurchasableBoosterBubbleType::HorizontalBomb);
    const int price = shop->GetBoosterCost(shop->boosterBubbleType);
    const int pack = shop->GetBoosterAmount(shop->boosterBubbleType);
    const int coins = price + c.coinsOverPrice;
    PlayerPrefs::SetInt(CoinsSystem::CoinsKey, coins);

    Tap(ButtonOfTop(c.button));
    EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), c.paid ? coins - price : coins);
    EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), pack);
    // The button's label must follow the new stock while the shop is still open over it.
    EXPECT_EQ(lineBomb.amountText->text(), std::to_string(pack));
    world.StepSeconds(0.6f);
    EXPECT_EQ(Top<BuyBoostersPopup>(), shop) << "the popup stays open for more";

    Tap(CloseButtonOfTop());
    world.Step();
    EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
    // Closing must not add a second pack: the stock is still what the one press gave.
    EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), pack);
    EXPECT_TRUE(world.StepUntil([&] { return screen->CanPlayerShoot(); }, 1));
  }
}

TEST_F(PopupFlows, TooFewCoinsForABoosterOpensTheCoinShopAndItsAdvertPaysForThePack) {
  Play(kPlainLevel);
  InGameBoosterButton& lineBomb = *screen->inGameBoostersWidget->buttons[0];
  const std::string stockKey = PlayerBubbles::BoosterCountKey(lineBomb.boosterBubbleType);
  PlayerPrefs::SetInt(stockKey, 0);
  Tap(&lineBomb.gameObject());
  BuyBoostersPopup* booster = AwaitTop<BuyBoostersPopup>();
  ASSERT_NE(booster, nullptr);
  const int price = booster->GetBoosterCost(booster->boosterBubbleType);
  // Keeps the balance computed next from going below zero if the prices change.
  ASSERT_GE(price, BuyCoinsPopup::kAdvertCoins);
  // Short by exactly one advert's worth, so a single advert brings the balance up to the price and
  // the purchase then empties it.
  const int coins = price - BuyCoinsPopup::kAdvertCoins;
  PlayerPrefs::SetInt(CoinsSystem::CoinsKey, coins);

  Tap(ButtonOfTop("Buy"));
  ASSERT_NE(AwaitTop<BuyCoinsPopup>(), nullptr);
  EXPECT_EQ(TopName(), "BuyCoinsPopup");
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), coins);
  // The refused purchase only opens the coin shop: no coins are taken and no pack is given.
  EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), 0);

  Tap(ButtonOfTop("Watch"));
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), price);
  Tap(CloseButtonOfTop());
  world.StepSeconds(0.6f);
  // The same booster popup waited under the coin shop, so its Buy button can be pressed again
  // without opening it anew.
  ASSERT_EQ(Top<BuyBoostersPopup>(), booster) << "back on the booster offer";
  Tap(ButtonOfTop("Buy"));
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), booster->GetBoosterAmount(booster->boosterBubbleType));
}

TEST_F(PopupFlows, TheWinPopupLeadsToTheNextLevelAReplayOrHome) {
  struct Case {
    const char* button;
    int level;        // the level then played
    bool sceneLeft;   // home fades to the map
  };
  RegisterLevelScene(world.engine().scenes());
  // `Win` ends on the pair level, so Replay and Home keep that number while Next moves on to the
  // plain level.
  for (const Case c : {Case{"Next", kPlainLevel, false}, Case{"Replay", kPairLevel, false},
                       Case{"Home", kPairLevel, true}}) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(Win(), nullptr);
    // Tells a level replayed in the same scene from a scene that was left: only Home makes this
    // Ref turn false.
    const Ref<GameScreen> won = screen;
    Tap(ButtonOfTop(c.button));
    if (c.sceneLeft) {
      ASSERT_TRUE(world.StepUntil([&] { return !won; }, 2)) << "the level scene was not left";
      EXPECT_EQ(world.scene().name(), kLevelSceneName);
      // Going home must not select another level: the stored one is still the level just won.
      EXPECT_EQ(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey, 0), c.level);
      // The level's screen is gone after Home, so the checks below, which read it, are for Next
      // and Replay only.
      continue;
    }
    world.Step();
    EXPECT_FALSE(screen->HasOpenPopup()) << TopName();
    ASSERT_TRUE(world.StepUntil([&] { return screen && screen->CanPlayerShoot(); }, 10));
    EXPECT_EQ(screen->levelInfo.Number, c.level);
    EXPECT_EQ(screen->LevelNum->text(), std::to_string(c.level));
    EXPECT_EQ(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey, 0), c.level);
    // The launcher starts over with the full budget of the level now loaded, and the score checked
    // next is back at 0, so nothing of the won game is carried along.
    EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), screen->levelInfo.NumBubbles);
    EXPECT_EQ(screen->GameLogic->GameState.Score, 0);
    EXPECT_GT(screen->Level()->GetAllBubbleCount(), 0);
  }
}

}  // namespace
}  // namespace Quorrel::Testing
