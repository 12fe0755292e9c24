#include "screens/BuyBoostersPopup.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameScreen.h"
#include "screens/InGameBoosterButton.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/FirebaseReport.h"
#include "services/GameSoundStringConst.h"
#include "services/Log.h"
#include "services/SoundPlayer.h"
#include "shooting/PlayerBubbles.h"

namespace Quorrel {

using namespace Platform;

namespace {

bool IsKnownKind(PurchasableBoosterBubbleType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= 0 && value < PurchasableBoosterBubbleTypeCount;
}

}  // namespace

void BuyBoostersPopup::Awake() {
  Popup::Awake();
  coinsSystem = &CoinsSystem::Instance();
}

const char* BuyBoostersPopup::BoosterName(PurchasableBoosterBubbleType type) {
  switch (type) {
    case PurchasableBoosterBubbleType::Energy: return "Bomb";
    case PurchasableBoosterBubbleType::Rocket: return "Rocket";
    case PurchasableBoosterBubbleType::HorizontalBomb: return "HorizontalBomb";
    case PurchasableBoosterBubbleType::Rainbow: return "Rainbow";
  }
  return "";
}

const char* BuyBoostersPopup::BoosterADDesc(PurchasableBoosterBubbleType type) {
  switch (type) {
    case PurchasableBoosterBubbleType::Energy: return "Get Bomb";
    case PurchasableBoosterBubbleType::Rocket: return "Get Rocket";
    case PurchasableBoosterBubbleType::HorizontalBomb: return "Get HorizontalBomb";
    case PurchasableBoosterBubbleType::Rainbow: return "Get Rainbow";
  }
  return "";
}

void BuyBoostersPopup::Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton* button) {
  boosterBubbleType = bubbleType;
  boosterButton.Reset(button);
  const bool known = IsKnownKind(bubbleType);
  if (Image* image = boosterImage.Get()) {
    if (known) image->SetSprite(boosterSprites[static_cast<size_t>(bubbleType)]);
    image->SetNativeSize();
  }
  if (!known) return;
  if (Text* name = boosterNameText.Get()) name->SetText(BoosterName(bubbleType));
  if (Text* ad = boosterADDescText.Get()) ad->SetText(BoosterADDesc(bubbleType));
  if (Text* amount = boosterAmountText.Get()) amount->SetText("x" + std::to_string(GetBoosterAmount(bubbleType)));
  if (Text* price = boosterPriceText.Get()) price->SetText(std::to_string(GetBoosterCost(bubbleType)));
}

void BuyBoostersPopup::AddCloseListener(std::function<void()> listener) { OnClose.AddListener(std::move(listener)); }

int32_t BuyBoostersPopup::GetBoosterCost(PurchasableBoosterBubbleType type) const {
  switch (type) {
    case PurchasableBoosterBubbleType::Rocket: return gameConfig.RocketBombBoosterPrice;
    case PurchasableBoosterBubbleType::HorizontalBomb: return gameConfig.HorizontalBombBoosterPrice;
    case PurchasableBoosterBubbleType::Rainbow: return gameConfig.RainbowBubbleBoosterPrice;
    default: return gameConfig.EnergyAimBoosterPrice;
  }
}

int32_t BuyBoostersPopup::GetBoosterAmount(PurchasableBoosterBubbleType type) const {
  switch (type) {
    case PurchasableBoosterBubbleType::Energy: return gameConfig.EnergyAimBoosterAmount;
    case PurchasableBoosterBubbleType::Rocket: return gameConfig.RocketBombBoosterAmount;
    case PurchasableBoosterBubbleType::HorizontalBomb: return gameConfig.HorizontalBombBoosterAmount;
    case PurchasableBoosterBubbleType::Rainbow: return gameConfig.RainbowBubbleBoosterAmount;
  }
  return 0;
}

void BuyBoostersPopup::OnBuyButtonPressed() {
  auto* screen = dynamic_cast<GameScreen*>(ParentScreen.Get());
  if (!screen) return;
  const int32_t price = GetBoosterCost(boosterBubbleType);
  Quorrel::CoinsSystem& account = coinsSystem ? *coinsSystem : CoinsSystem::Instance();
  account.EnsureInitialized();
  if (PlayerPrefs::GetInt(CoinsSystem::CoinsKey, 0) < price) {
    // Back from the shop the texts are refreshed, the player may buy again at once.
    Ref<BuyBoostersPopup> self = this;
    const PurchasableBoosterBubbleType type = boosterBubbleType;
    Ref<InGameBoosterButton> button = boosterButton;
    screen->OpenPopup(kBuyCoinsPopup, [self, type, button](GameObject& shop) {
      Popup* shopPopup = shop.GetComponent<Popup>();
      if (!shopPopup) return;
      shopPopup->OnClose.AddListener([self, type, button] {
        if (BuyBoostersPopup* popup = self.Get()) popup->Initialize(type, button.Get());
      });
    });
    return;
  }
  account.SpendCoins(price);
  grantPack(0);
}

void BuyBoostersPopup::ADBuy() {
  Log::LogInfo(kAdButtonLog);
  Ref<BuyBoostersPopup> self = this;
  AndroidHandle::showRewardAd(ADType::RewardForBuyItem, [self] {
    if (BuyBoostersPopup* popup = self.Get()) popup->OnBuyADSuccess();
  });
}

void BuyBoostersPopup::OnBuyADSuccess() { grantPack(1); }

void BuyBoostersPopup::grantPack(int isAd) {
  SoundPlayer::PlaySoundFx(GameSoundStringConst::CoinsPopButton);
  const std::string key = PlayerBubbles::BoosterCountKey(boosterBubbleType);
  const int32_t count = PlayerPrefs::GetInt(key, 0) + GetBoosterAmount(boosterBubbleType);
  PlayerPrefs::SetInt(key, count);
  if (InGameBoosterButton* button = boosterButton.Get()) button->UpdateAmount(count);
  FirebaseReport::reportEventPropsBuy(static_cast<int>(boosterBubbleType), isAd);
}

}  // namespace Quorrel
