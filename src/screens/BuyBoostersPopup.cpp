/*
 * Sells packs of one booster kind, for coins or for a watched advert. Initialize picks the kind,
 * from which price, pack size, texts and stock key all follow, so it comes before a purchase. Both
 * ways of paying end in grantPack, which raises the count in PlayerPrefs and then shows it on the
 * popup and the booster button. The popup keeps no copy of that count and reads it again for each
 * pack.
 */
#include "screens/BuyBoostersPopup.h"

#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Extensions.h"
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

// Guards the text and sprite lookups, which use the enum value as an index: with four kinds, 0 to
// 3 pass while -1 and 4 fail.
bool IsKnownKind(PurchasableBoosterBubbleType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= 0 && value < PurchasableBoosterBubbleTypeCount;
}

// What the popup says of each booster, in PurchasableBoosterBubbleType order: its name as
// players know it, the advert's offer and a line on what it does.
struct BoosterTexts {
  const char* name;
  const char* advert;
  const char* description;
};
// A new kind needs its row at its own enum position: std::array fills missing rows with null
// pointers.
constexpr std::array<BoosterTexts, PurchasableBoosterBubbleTypeCount> kBoosterTexts{{
    {"Energy Ball", "Get Energy Balls", "Bursts every bubble within two rings of where it lands."},
    {"Rocket", "Get Rockets", "Flies straight through every bubble in its path."},
    {"Line Bomb", "Get Line Bombs", "Clears the whole row of the bubble it hits."},
    {"Rainbow", "Get Rainbows", "Bursts the whole colour group of the bubble it hits."},
}};

const BoosterTexts* TextsOf(PurchasableBoosterBubbleType type) {
  return IsKnownKind(type) ? &kBoosterTexts[static_cast<size_t>(type)] : nullptr;
}

}  // namespace

void BuyBoostersPopup::Awake() {
  Popup::Awake();
  coinsSystem = &CoinsSystem::Instance();
}

const char* BuyBoostersPopup::BoosterName(PurchasableBoosterBubbleType type) {
  const BoosterTexts* texts = TextsOf(type);
  return texts ? texts->name : "";
}

const char* BuyBoostersPopup::BoosterADDesc(PurchasableBoosterBubbleType type) {
  const BoosterTexts* texts = TextsOf(type);
  return texts ? texts->advert : "";
}

const char* BuyBoostersPopup::BoosterDescription(PurchasableBoosterBubbleType type) {
  const BoosterTexts* texts = TextsOf(type);
  return texts ? texts->description : "";
}

// Also serves as the refresh after the coin shop closes, so it can run several times on one popup.
// For an unknown kind the sprite and texts stay as they were.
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
  if (Text* what = boosterDescText.Get()) what->SetText(BoosterDescription(bubbleType));
  // No swell here, since opening the popup or coming back to it adds no stock. A key never written
  // reads as 0.
  showOwned(PlayerPrefs::GetInt(PlayerBubbles::BoosterCountKey(bubbleType), 0), false);
  if (Text* amount = boosterAmountText.Get()) amount->SetText(Extensions::SignedCount("x", GetBoosterAmount(bubbleType)));
  if (Text* price = boosterPriceText.Get()) price->SetText(std::to_string(GetBoosterCost(bubbleType)));
}

// Forwards to the base popup's OnClose, so a caller that holds just the BoosterPurchasePopup
// interface can still hear the close.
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

// The shop opens through the GameScreen, so without one as parent the press ends before any coins
// move.
void BuyBoostersPopup::OnBuyButtonPressed() {
  auto* screen = dynamic_cast<GameScreen*>(ParentScreen.Get());
  if (!screen) return;
  const int32_t price = GetBoosterCost(boosterBubbleType);
  Quorrel::CoinsSystem& account = coinsSystem ? *coinsSystem : CoinsSystem::Instance();
  // The check below reads the stored balance directly rather than through the account, so the
  // account is initialized first.
  account.EnsureInitialized();
  // A balance equal to the price is enough: at a price of 80, 80 coins buy and 79 lead to the
  // shop.
  if (PlayerPrefs::GetInt(CoinsSystem::CoinsKey, 0) < price) {
    // Back from the shop the texts are refreshed, the player may buy again at once.
    Ref<BuyBoostersPopup> self = this;
    // Copied for the listener, which runs only when the shop closes and cannot count on this popup
    // still being there.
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

void BuyBoostersPopup::showOwned(int32_t count, bool pop) {
  Text* owned = boosterOwnedText.Get();
  if (!owned) return;
  owned->SetText("You have " + std::to_string(count));
  if (!pop) return;
  // A quick swell and settle, so the player sees what the purchase brought.
  Transform& t = owned->transform();
  // A second purchase within the 0.3 s of the first swell would otherwise start from a half-grown
  // label; after the reset it runs from 1 to 1.35 and back again.
  Tween::KillTweensOf(t);
  t.SetLocalScale({1, 1, 1});
  Sequence::Create()
      .Append(Tween::Scale(t, kOwnedPopScale, kOwnedPopSeconds).SetEase(Ease::OutQuad))
      .Append(Tween::Scale(t, 1.0f, kOwnedPopSeconds).SetEase(Ease::InQuad))
      .SetLink(owned->gameObject());
}

void BuyBoostersPopup::ADBuy() {
  Log::LogInfo(kAdButtonLog);
  Ref<BuyBoostersPopup> self = this;
  AndroidHandle::showRewardAd(ADType::RewardForBuyItem, [self] {
    if (BuyBoostersPopup* popup = self.Get()) popup->OnBuyADSuccess();
  });
}

void BuyBoostersPopup::OnBuyADSuccess() { grantPack(1); }

// The pack is the same either way; isAd only marks the report, 1 for an advert and 0 for coins.
void BuyBoostersPopup::grantPack(int isAd) {
  SoundPlayer::PlaySoundFx(GameSoundStringConst::CoinsPopButton);
  const std::string key = PlayerBubbles::BoosterCountKey(boosterBubbleType);
  // With 2 in stock and a pack of 3, 5 is stored, and the same 5 then goes to the label and the
  // button.
  const int32_t count = PlayerPrefs::GetInt(key, 0) + GetBoosterAmount(boosterBubbleType);
  PlayerPrefs::SetInt(key, count);
  showOwned(count, true);
  if (InGameBoosterButton* button = boosterButton.Get()) button->UpdateAmount(count);
  FirebaseReport::reportEventPropsBuy(static_cast<int>(boosterBubbleType), isAd);
}

}  // namespace Quorrel
