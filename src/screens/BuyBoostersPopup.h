#pragma once
// BuyBoostersPopup: "Popups/BuyBoostersPopup", opened when the player presses a booster whose
// stock is empty. It sells a pack of that booster for coins or for a rewarded advert; several
// packs can be bought before it closes. Too few coins opens the coin shop instead.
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

  Quorrel::GameConfiguration gameConfig;        // the shipped record unless the template sets one
  Quorrel::CoinsSystem* coinsSystem = nullptr;  // the process-wide account, taken when created
  // Indexed by PurchasableBoosterBubbleType.
  std::array<std::shared_ptr<Platform::Sprite>, PurchasableBoosterBubbleTypeCount> boosterSprites;
  Platform::Ref<Platform::Image> boosterImage;
  Platform::Ref<Platform::Text> boosterNameText;
  Platform::Ref<Platform::Text> boosterAmountText;
  Platform::Ref<Platform::Text> boosterPriceText;
  Platform::Ref<Platform::Text> boosterADDescText;
  PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::Energy;
  Platform::Ref<InGameBoosterButton> boosterButton;

  void Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton* button) override;
  void AddCloseListener(std::function<void()> listener) override;
  void OnBuyButtonPressed();
  void ADBuy();
  void OnBuyADSuccess();
  int32_t GetBoosterCost(PurchasableBoosterBubbleType bubbleType) const;
  int32_t GetBoosterAmount(PurchasableBoosterBubbleType bubbleType) const;

  // The name and advert texts of a booster kind; empty outside the four kinds.
  static const char* BoosterName(PurchasableBoosterBubbleType bubbleType);
  static const char* BoosterADDesc(PurchasableBoosterBubbleType bubbleType);

 protected:
  void Awake() override;

 private:
  // Adds one pack to the stored stock and shows it on the booster button.
  void grantPack(int isAd);
};

}  // namespace Quorrel
