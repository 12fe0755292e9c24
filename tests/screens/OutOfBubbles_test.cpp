// The in-level purchase popups in the scene the game builds, headless: continuing after the
// last shot, giving up, and buying booster packs.
#include <string>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AlertPopup.h"
#include "screens/BuyBoostersPopup.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "screens/InGameBoosterButton.h"
#include "screens/InGameBoostersWidget.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/PlayPopupTemplates.h"
#include "services/CoinsSystem.h"
#include "shooting/PlayerBubbles.h"
#include "support/PlayingSceneFixture.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;

// Plays the purchase popups in the built scene: continuing with coins or an advert, giving up, and
// buying booster packs. The constructor puts its own prices and amounts into both the screen and
// PlayerBubbles, so the expected numbers don't depend on the shipped configuration. Coins and
// booster counts live in PlayerPrefs, which the tests set before an action and read after it.
// BoosterPurchaseTest builds on the same scene and goes in through a booster button.
class PurchasePopupTest : public PlayingSceneFixture {
 protected:
  PurchasePopupTest()
      : PlayingSceneFixture(14, [] {
          // Stand-ins that only say they were opened.
          Platform::Templates::Register(GameScreen::kLosePopup, [](GameObject& root) { root.AddComponent<Popup>(); });
          Platform::Templates::Register(BuyBoostersPopup::kBuyCoinsPopup,
                                        [](GameObject& root) { root.AddComponent<Popup>(); });
        }) {
    GameConfiguration& config = screen->GameConfig;
    config.ExtraBubblesCost = 90;
    config.NumExtraBubbles = 5;
    config.ADExtraBubbles = 3;
    screen->PlayerBubbles->GameConfig = config;
  }

  // Leaves no shots before opening, so the count read after a continue is exactly what was
  // granted. The wait covers the popup's delayed opening and the steps it needs to start.
  OutOfBubblesPopup& OpenOutOfBubbles() {
    screen->PlayerBubbles->SetNumBubblesLeft(0);
    screen->OpenOutOfBubblesPopupAsync();
    world.StepSeconds(0.6f);
    world.Step(2);
    OutOfBubblesPopup* popup = Top<OutOfBubblesPopup>();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }

};

TEST_F(PurchasePopupTest, ContinuingGrantsTheShotsOfItsWayAndClosesThePopup) {
  struct Case {
    bool advert;
    int32_t coinsBefore, coinsAfter, shots;
  };
  // 90 coins is exactly the price and must be enough, leaving 0; 200 leaves 110. Both buy 5 shots.
  // The advert gives 3 and leaves the 40 coins alone.
  for (const Case c : {Case{false, 90, 0, 5}, Case{false, 200, 110, 5}, Case{true, 40, 40, 3}}) {
    SCOPED_TRACE(c.advert ? "advert" : "coins");
    // Set before opening, so each pass starts from its own balance and not from what the last one
    // left.
    PlayerPrefs::SetInt(CoinsSystem::CoinsKey, c.coinsBefore);
    OutOfBubblesPopup& popup = OpenOutOfBubbles();
    EXPECT_TRUE(screen->isOpenNoBubblesPopup);
    EXPECT_EQ(popup.priceText->text(), "90");
    EXPECT_EQ(popup.coinBubblesText->text(), "+5 bubbles") << "what the coins buy";
    EXPECT_EQ(popup.adBubblesText->text(), "+3 bubbles") << "what the advert gives";
    if (c.advert)
      popup.OnWatchAdButtonPressed();  // off the phone the advert pays out at once
    else
      popup.OnBuyButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), c.coinsAfter);
    EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), c.shots);
    // The flag clears within the button call, while the popup itself needs the wait below to go
    // away.
    EXPECT_FALSE(screen->isOpenNoBubblesPopup);
    world.StepSeconds(0.6f);
    EXPECT_FALSE(screen->HasOpenPopup());
    // A continue must not lead on to the lose popup, as giving up does.
    EXPECT_FALSE(screen->losePopupRequested);
  }
}

TEST_F(PurchasePopupTest, TooFewCoinsForAContinueAlertsAndSpendsNothing) {
  // One coin short of the price of 90.
  PlayerPrefs::SetInt(CoinsSystem::CoinsKey, 89);
  OutOfBubblesPopup& popup = OpenOutOfBubbles();
  popup.OnBuyButtonPressed();
  world.Step(2);
  AlertPopup* alert = Top<AlertPopup>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->textLabel->text(), OutOfBubblesPopup::kNotEnoughCoinsText);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 89);
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), 0);
  // The player can close the alert and still choose the advert or give up.
  EXPECT_EQ(screen->CurrentPopups().size(), 2u) << "the out-of-bubbles popup stays under the alert";
  EXPECT_TRUE(screen->isOpenNoBubblesPopup);
}

TEST_F(PurchasePopupTest, GivingUpOpensTheLosePopupHalfASecondLater) {
  OutOfBubblesPopup& popup = OpenOutOfBubbles();
  popup.OnCloseButtonPressed();
  EXPECT_FALSE(screen->isOpenNoBubblesPopup);
  // Checked at 0.4 s and again at 0.6 s, on either side of the half second.
  world.StepSeconds(0.4f);
  EXPECT_FALSE(screen->losePopupRequested);
  world.StepSeconds(0.2f);
  EXPECT_TRUE(screen->losePopupRequested);
  world.Step(2);
  EXPECT_NE(Top<Popup>(), nullptr);
  EXPECT_EQ(Top<OutOfBubblesPopup>(), nullptr);
}

// The buy button opens the popup through the scene, with the shipped prices; the test's own
// prices are set on the open popup and shown by initializing it again.
class BoosterPurchaseTest : public PurchasePopupTest {
 protected:
  BuyBoostersPopup& OpenFor(InGameBoosterButton& button) {
    // A button with boosters left would load one instead of opening the popup, so the count is
    // emptied first.
    PlayerPrefs::SetInt(PlayerBubbles::BoosterCountKey(button.boosterBubbleType), 0);
    button.OnButtonPressed();
    world.Step(2);
    BuyBoostersPopup* popup = Top<BuyBoostersPopup>();
    EXPECT_NE(popup, nullptr);
    // A reference into the open popup, so the prices set here are the ones its next Initialize
    // shows and its purchases charge.
    GameConfiguration& config = popup->gameConfig;
    config.EnergyAimBoosterAmount = 1, config.EnergyAimBoosterPrice = 10;
    config.RocketBombBoosterAmount = 2, config.RocketBombBoosterPrice = 20;
    config.HorizontalBombBoosterAmount = 3, config.HorizontalBombBoosterPrice = 50;
    config.RainbowBubbleBoosterAmount = 4, config.RainbowBubbleBoosterPrice = 40;
    popup->Initialize(button.boosterBubbleType, &button);
    return *popup;
  }
  InGameBoosterButton& LineBomb() { return *screen->inGameBoostersWidget->buttons[0]; }
};

TEST_F(BoosterPurchaseTest, EachKindShowsItsNamePackAndPrice) {
  BuyBoostersPopup& popup = OpenFor(LineBomb());
  struct Case {
    int32_t type;
    const char *name, *advert, *amount, *price, *does;
  };
  // Named as players know them, each with a line on what it does.
  for (const Case c : {Case{0, "Energy Ball", "Get Energy Balls", "x1", "10", "two rings"},
                       Case{1, "Rocket", "Get Rockets", "x2", "20", "straight through"},
                       Case{2, "Line Bomb", "Get Line Bombs", "x3", "50", "whole row"},
                       Case{3, "Rainbow", "Get Rainbows", "x4", "40", "colour group"}}) {
    SCOPED_TRACE(c.name);
    // The count stored for each kind is its own number, so the owned text differs from case to
    // case and a count read for the wrong kind would show.
    PlayerPrefs::SetInt(PlayerBubbles::BoosterCountKey(static_cast<PurchasableBoosterBubbleType>(c.type)), c.type);
    // No button is needed just to show a kind, so null is passed here.
    popup.Initialize(static_cast<PurchasableBoosterBubbleType>(c.type), nullptr);
    EXPECT_EQ(popup.boosterNameText->text(), c.name);
    EXPECT_EQ(popup.boosterADDescText->text(), c.advert);
    EXPECT_NE(popup.boosterDescText->text().find(c.does), std::string::npos) << popup.boosterDescText->text();
    EXPECT_EQ(popup.boosterOwnedText->text(), "You have " + std::to_string(c.type));
    EXPECT_EQ(popup.boosterAmountText->text(), c.amount);
    EXPECT_EQ(popup.boosterPriceText->text(), c.price);
    EXPECT_EQ(popup.boosterImage->sprite(), popup.boosterSprites[static_cast<size_t>(c.type)]);
  }
  // Outside the four kinds: the bomb's price, no pack, and the texts are left alone.
  const auto unknown = static_cast<PurchasableBoosterBubbleType>(7);
  // 10 is the price set for kind 0, which also serves for values outside the four.
  EXPECT_EQ(popup.GetBoosterCost(unknown), 10);
  EXPECT_EQ(popup.GetBoosterAmount(unknown), 0);
  popup.Initialize(unknown, nullptr);
  // Rainbow is left over from the last pass of the loop; initializing with an unknown kind does
  // not blank it.
  EXPECT_EQ(popup.boosterNameText->text(), "Rainbow");
}

TEST_F(BoosterPurchaseTest, BuyingWithCoinsOrAnAdvertAddsAPackAndShowsItOnTheButton) {
  InGameBoosterButton& button = LineBomb();
  const std::string key = PlayerBubbles::BoosterCountKey(button.boosterBubbleType);
  // 120 coins pay for one pack at 50 and leave 70. The pack holds 3, and the advert later adds
  // another 3 without touching the coins.
  PlayerPrefs::SetInt(CoinsSystem::CoinsKey, 120);
  BuyBoostersPopup& popup = OpenFor(button);
  Platform::Transform& owned = popup.boosterOwnedText->transform();
  EXPECT_EQ(popup.boosterOwnedText->text(), "You have 0");
  popup.OnBuyButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 70);
  // The button is updated within the purchase call, since no step runs before this check.
  EXPECT_TRUE(button.amountImage->activeSelf());
  EXPECT_EQ(button.amountText->text(), "3");
  // The popup shows what was bought: the count rises and swells for a moment.
  EXPECT_EQ(popup.boosterOwnedText->text(), "You have 3");
  // The swell takes kOwnedPopSeconds to grow and as long again to shrink: above 1.2 at the first
  // stop, back to exactly 1 just after the second.
  world.StepSeconds(BuyBoostersPopup::kOwnedPopSeconds);
  EXPECT_GT(owned.localScale().x, 1.2f);
  world.StepSeconds(BuyBoostersPopup::kOwnedPopSeconds + 0.05f);
  EXPECT_FLOAT_EQ(owned.localScale().x, 1.0f);
  popup.ADBuy();  // off the phone the advert pays out at once
  EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 6);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 70);
  EXPECT_EQ(button.amountText->text(), "6");
  EXPECT_EQ(popup.boosterOwnedText->text(), "You have 6");
  EXPECT_EQ(Top<BuyBoostersPopup>(), &popup) << "the popup stays open for more purchases";
}

TEST_F(BoosterPurchaseTest, TooFewCoinsOpensTheShopAndRefreshesOnItsReturn) {
  InGameBoosterButton& button = LineBomb();
  const std::string key = PlayerBubbles::BoosterCountKey(button.boosterBubbleType);
  // One coin short of the line bomb's price of 50, so neither the coins nor the count may change.
  PlayerPrefs::SetInt(CoinsSystem::CoinsKey, 49);
  BuyBoostersPopup& popup = OpenFor(button);
  popup.OnBuyButtonPressed();
  world.Step(2);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 49);
  EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0);
  ASSERT_EQ(screen->CurrentPopups().size(), 2u);
  Popup* shop = Top<Popup>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Top<BuyBoostersPopup>(), nullptr);

  popup.gameConfig.HorizontalBombBoosterPrice = 45;  // as if the price changed meanwhile
  shop->Close();
  // Closing the shop makes the purchase popup initialize itself again, which is how the new price
  // reaches the text. The same button must be passed along, or later purchases would no longer
  // update it.
  EXPECT_EQ(popup.boosterPriceText->text(), "45");
  EXPECT_EQ(popup.boosterButton.Get(), &button);
}

TEST_F(BoosterPurchaseTest, AnUntouchedAccountStartsWithTheInitialCoins) {
  // With the key gone, the balance is the configured starting amount and not 0.
  PlayerPrefs::DeleteKey(CoinsSystem::CoinsKey);
  BuyBoostersPopup& popup = OpenFor(LineBomb());
  const int32_t initial = CoinsSystem::Instance().GameConfig().InitialCoins;
  // Pricing the pack at the whole starting amount makes the purchase succeed only if those coins
  // are really counted, and it must leave exactly 0 stored. A -1 would mean that nothing was
  // written.
  popup.gameConfig.HorizontalBombBoosterPrice = initial;
  popup.OnBuyButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerBubbles::BoosterCountKey(PurchasableBoosterBubbleType::HorizontalBomb), -1), 3);
}

}  // namespace
}  // namespace Quorrel::Testing
