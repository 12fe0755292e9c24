#pragma once
// BuyBoostersPopup: "Popups/BuyBoostersPopup", opened when the player presses a booster whose
// stock is empty. It sells a pack of that booster for coins or for a rewarded advert; several
// packs can be bought before it closes. Too few coins opens the coin shop instead. It names the
// booster as players know it, says in a line what it does, and shows the stock the player owns,
// which pops up by a pack with each purchase.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "board/LevelInfo.h"
#include "platform/core/Ref.h"
#include "screens/Popup.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel::Platform {
class Image;
struct Sprite;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class CoinsSystem;
class InGameBoosterButton;

class BuyBoostersPopup : public Popup, public BoosterPurchasePopup {
 public:
  static constexpr const char* kBuyCoinsPopup = GameStringConst::BuyCoinsPopup;
  static constexpr const char* kAdButtonLog = "点击加载广告按钮";
  static constexpr float kOwnedPopScale = 1.35f;
  static constexpr float kOwnedPopSeconds = 0.15f;  // up, and the same again back down

  Quorrel::GameConfiguration gameConfig;        // the shipped record unless the template sets one
  Quorrel::CoinsSystem* coinsSystem = nullptr;  // the process-wide account, taken when created
  // Indexed by PurchasableBoosterBubbleType.
  std::array<std::shared_ptr<Platform::Sprite>, PurchasableBoosterBubbleTypeCount> boosterSprites;
  Platform::Ref<Platform::Image> boosterImage;
  Platform::Ref<Platform::Text> boosterNameText;
  Platform::Ref<Platform::Text> boosterAmountText;
  Platform::Ref<Platform::Text> boosterPriceText;
  Platform::Ref<Platform::Text> boosterADDescText;
  Platform::Ref<Platform::Text> boosterDescText;   // what the booster does
  Platform::Ref<Platform::Text> boosterOwnedText;  // "You have 3"
  PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::Energy;
  Platform::Ref<InGameBoosterButton> boosterButton;

  void Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton* button) override;
  void AddCloseListener(std::function<void()> listener) override;
  void OnBuyButtonPressed();
  void ADBuy();
  void OnBuyADSuccess();
  int32_t GetBoosterCost(PurchasableBoosterBubbleType bubbleType) const;
  int32_t GetBoosterAmount(PurchasableBoosterBubbleType bubbleType) const;

  // The name, advert and one-line description of a booster kind; empty outside the four kinds.
  static const char* BoosterName(PurchasableBoosterBubbleType bubbleType);
  static const char* BoosterADDesc(PurchasableBoosterBubbleType bubbleType);
  static const char* BoosterDescription(PurchasableBoosterBubbleType bubbleType);

 protected:
  void Awake() override;

 private:
  // Adds one pack to the stored stock and shows it here and on the booster button.
  void grantPack(int isAd);
  void showOwned(int32_t count, bool pop);
};

}  // namespace Quorrel
