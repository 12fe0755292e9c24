// The coin shop in the level scene the game builds, headless: the advert offer, closing with and
// without an interstitial, rewards that come late or never, and the ways into the shop (the
// booster purchase with too few coins, the coin counter's "+").
//
// The phone's cases run against a stand-in advert helper behind the Java bridge: it shows every
// advert it is asked for, and results come back the way the phone sends them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/host/HostMessages.h"
#include "platform/host/JavaBridge.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/BuyBoostersPopup.h"
#include "screens/BuyCoinsPopup.h"
#include "screens/BuyCoinsWidget.h"
#include "screens/InGameBoosterButton.h"
#include "screens/InGameBoostersWidget.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundCollection.h"
#include "services/SoundFx.h"
#include "services/SoundPlayer.h"
#include "services/SoundSystem.h"
#include "shooting/PlayerBubbles.h"
#include "support/PlayingSceneFixture.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::JavaArgs;
using Platform::JavaRef;
using Platform::JavaValue;
using Platform::PlayerPrefs;

// The phone's advert helper as far as the game sees it: every advert asked for is shown, and
// each request is written down by placement.
class AdvertHelperBridge : public Platform::JavaBridge {
 public:
  explicit AdvertHelperBridge(std::vector<std::string>& asked) : asked_(asked) {}

  JavaRef FindClass(std::string_view) override { return std::make_shared<Platform::JavaObject>(); }
  JavaValue GetStatic(const JavaRef&, std::string_view) override { return std::make_shared<Platform::JavaObject>(); }
  JavaValue CallStatic(const JavaRef&, std::string_view, const JavaArgs&) override {
    return std::make_shared<Platform::JavaObject>();
  }
  JavaValue Call(const JavaRef&, std::string_view method, const JavaArgs& args) override {
    if (method != "showInterstitialOrRewardAd") return {};
    asked_.push_back(std::get<std::string>(args.at(1)));
    return true;
  }
  JavaRef New(const JavaRef&, const JavaArgs&) override { return std::make_shared<Platform::JavaObject>(); }
  void BindMessageSink(const JavaRef&) override {}

 private:
  std::vector<std::string>& asked_;
};

class CoinShopTest : public PlayingSceneFixture {
 protected:
  CoinShopTest() : PlayingSceneFixture(21) {
    AndroidHandle::RewardAC = nullptr;
    PlayerPrefs::SetInt(CoinsSystem::CoinsKey, 30);
  }
  ~CoinShopTest() override {
    Platform::JavaBridge::Install(nullptr);
    AndroidHandle::ForgetJavaHandles();
    AndroidHandle::RewardAC = nullptr;
    SoundPlayer::soundSystem.Reset();
  }

  // From here on adverts go to the phone's helper and pay out only when it says so.
  void OnThePhone() {
    Platform::JavaBridge::Install(std::make_unique<AdvertHelperBridge>(asked));
    AndroidHandle::CreateObject();
    world.Step();
  }
  void PhoneSends(const std::string& result) {
    Platform::HostMessages::Post(std::string(AndroidHandle::kObjectName), "getAdDisplayedResult", result);
    world.Step();
  }

  BuyCoinsPopup& OpenShop() {
    screen->OpenCoinsPopup();
    world.Step(2);
    BuyCoinsPopup* shop = Top<BuyCoinsPopup>();
    EXPECT_NE(shop, nullptr);
    return *shop;
  }

  // Closing through the button; true when the shop is gone half a second later.
  bool CloseShop(BuyCoinsPopup& shop) {
    Platform::Ref<BuyCoinsPopup> ref = &shop;
    shop.OnCloseButtonPressed();
    EXPECT_TRUE(shop.closing());
    EXPECT_EQ(Top<BuyCoinsPopup>(), nullptr) << "the shop leaves the screen's stack at once";
    world.StepSeconds(0.6f);
    return ref.Get() == nullptr;
  }

  static int Coins() { return PlayerPrefs::GetInt(CoinsSystem::CoinsKey, -1); }

  std::vector<std::string> asked;  // advert placements the phone's helper was asked to show
};

TEST_F(CoinShopTest, OnTheDesktopTheAdvertPaysFiftyAtOnceWithTheBurstTheSoundAndTheTotal) {
  // A sound system that knows the coin sound, so its players show what was played.
  GameObject& soundObject = GameObject::Create("Sound");
  SoundCollection sounds;
  sounds.Sounds = {Platform::AudioClip::Silent(GameSoundStringConst::CoinsPopButton, 0.4f)};
  SoundSystem& sound = SoundSystem::AddTo(soundObject, 2, {sounds});
  world.Step();
  SoundPlayer::soundSystem = &sound;
  const auto coinSoundsPlaying = [&] {
    int n = 0;
    for (Platform::Transform* child : sound.transform().children()) {
      const SoundFx* fx = child->gameObject().GetComponent<SoundFx>();
      if (child->gameObject().activeSelf() && fx && fx->audioSource->clip &&
          fx->audioSource->clip->name() == GameSoundStringConst::CoinsPopButton)
        ++n;
    }
    return n;
  };

  BuyCoinsPopup& shop = OpenShop();
  Platform::ParticleSystem* burst = shop.currentItemParticles.Get();
  ASSERT_NE(burst, nullptr);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_FALSE(shop.showAD);
  const Platform::Text* total = shop.GetComponentInChildren<BuyCoinsWidget>()->numCoinsText.Get();
  EXPECT_EQ(total->text(), "30");

  shop.ADCoin();
  EXPECT_EQ(Coins(), 80);
  EXPECT_TRUE(shop.showAD);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(coinSoundsPlaying(), 1);
  EXPECT_EQ(total->text(), "80");
  world.Step(3);
  EXPECT_GT(burst->particleCount(), 0) << "the coins fly out of the pile";
}

TEST_F(CoinShopTest, AShopNeverTakesCoins) {
  BuyCoinsPopup& shop = OpenShop();
  for (const int amount : {0, -50}) {
    SCOPED_TRACE(amount);
    shop.OnBuyButtonPressed(amount);
    EXPECT_EQ(Coins(), 30);
    EXPECT_FALSE(shop.showAD) << "nothing was granted, so closing still asks for the interstitial";
  }
}

// Whether closing asks for the interstitial depends only on whether coins came in while the
// shop was open, however the advert went.
TEST_F(CoinShopTest, ClosingAsksForTheInterstitialUnlessTheAdvertPaid) {
  OnThePhone();
  struct Case {
    const char* name;
    bool watch;          // the watch button was pressed
    const char* result;  // what the phone sends back; null: nothing, ever
    int coinsAfter;
  };
  for (const Case c : {Case{"no advert", false, nullptr, 30}, Case{"never answered", true, nullptr, 30},
                       Case{"not earned", true, "admob_buyCoin_false", 30},
                       Case{"earned", true, "admob_buyCoin_true", 80}}) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(CoinsSystem::CoinsKey, 30);
    asked.clear();
    BuyCoinsPopup& shop = OpenShop();
    if (c.watch) {
      shop.ADCoin();
      ASSERT_EQ(asked, std::vector<std::string>{std::string(ADType::RewardForBuyCoin)});
      EXPECT_EQ(Coins(), 30) << "on the phone nothing is paid before the result";
    }
    if (c.result)
      PhoneSends(c.result);
    else
      world.StepSeconds(5);
    EXPECT_EQ(Coins(), c.coinsAfter);
    asked.clear();

    EXPECT_TRUE(CloseShop(shop));
    const bool paid = c.coinsAfter > 30;
    EXPECT_EQ(asked, paid ? std::vector<std::string>{}
                          : std::vector<std::string>{std::string(ADType::InterstitialForCoinBuy)});
    AndroidHandle::RewardAC = nullptr;
  }
}

TEST_F(CoinShopTest, ARewardArrivingAfterTheShopHasGoneStillPays) {
  OnThePhone();
  const int listeners = CoinsSystem::Instance().subscriberCount();
  BuyCoinsPopup& shop = OpenShop();
  EXPECT_EQ(CoinsSystem::Instance().subscriberCount(), listeners + 2) << "the shop and its counter listen";
  shop.ADCoin();
  EXPECT_TRUE(CloseShop(shop));
  EXPECT_EQ(CoinsSystem::Instance().subscriberCount(), listeners) << "both stop listening when destroyed";

  PhoneSends("admob_buyCoin_true");
  EXPECT_EQ(Coins(), 80);
}

TEST_F(CoinShopTest, TooFewCoinsForABoosterOpensTheShopAndItsCloseRefreshesThePurchase) {
  InGameBoosterButton& button = *screen->inGameBoostersWidget->buttons[0];
  const std::string stock = PlayerBubbles::BoosterCountKey(button.boosterBubbleType);
  PlayerPrefs::SetInt(stock, 0);
  button.OnButtonPressed();
  world.Step(2);
  BuyBoostersPopup* purchase = Top<BuyBoostersPopup>();
  ASSERT_NE(purchase, nullptr);
  purchase->gameConfig.HorizontalBombBoosterPrice = 60;
  purchase->gameConfig.HorizontalBombBoosterAmount = 3;
  purchase->Initialize(button.boosterBubbleType, &button);

  purchase->OnBuyButtonPressed();
  world.Step(2);
  BuyCoinsPopup* shop = Top<BuyCoinsPopup>();
  ASSERT_NE(shop, nullptr) << "too few coins: the shop opens over the purchase";
  EXPECT_EQ(Coins(), 30) << "nothing is spent";
  EXPECT_EQ(PlayerPrefs::GetInt(stock, -1), 0);

  purchase->gameConfig.HorizontalBombBoosterPrice = 55;  // as if the price changed meanwhile
  shop->ADCoin();
  EXPECT_TRUE(CloseShop(*shop));
  EXPECT_EQ(Top<BuyBoostersPopup>(), purchase);
  EXPECT_EQ(purchase->boosterPriceText->text(), "55") << "the purchase shows its texts afresh";

  purchase->OnBuyButtonPressed();
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(PlayerPrefs::GetInt(stock, -1), 3);
  EXPECT_EQ(button.amountText->text(), "3");
}

TEST_F(CoinShopTest, TheCoinCounterPlusOpensTheShop) {
  BuyCoinsWidget& counter = BuyCoinsWidget::Create(screen->Canvas->transform(), {0, 0});
  world.Step();
  AnimatedButton* plus = counter.buyCoinsButton.Get();
  ASSERT_NE(plus, nullptr);
  ASSERT_TRUE(plus->gameObject().activeInHierarchy()) << "the shop is part of the level scene";
  plus->Press();
  world.StepSeconds(0.2f);
  world.Step(2);
  BuyCoinsPopup* shop = Top<BuyCoinsPopup>();
  ASSERT_NE(shop, nullptr);
  for (const AnimatedButton* button : shop->gameObject().GetComponentsInChildren<AnimatedButton>(true))
    EXPECT_NE(button->gameObject().name(), "BuyCoinsButton") << "no way from the shop into a second shop";
}

}  // namespace
}  // namespace Quorrel::Testing
