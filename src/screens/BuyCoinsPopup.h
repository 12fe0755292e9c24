#pragma once
// BuyCoinsPopup: "Popups/BuyCoinsPopup", the coin shop, opened from the coin counter, the game
// screen and the booster purchase popup. Its offer is a rewarded advert worth kAdvertCoins; the
// phone host has no in-app purchases, so no pack is sold for money.
//
// Closing the shop after coins came in closes it at once; closing it empty-handed goes through
// the InterstitialForCoinBuy interstitial, whose follow-up closes it.
#include "platform/core/Ref.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class ParticleSystem;
}

namespace Quorrel {

class CoinsSystem;

class BuyCoinsPopup : public Popup {
 public:
  // What one watched advert pays.
  static constexpr int kAdvertCoins = 50;

  bool showAD = false;                          // set when coins are granted while the shop is open
  Quorrel::CoinsSystem* coinsSystem = nullptr;  // the process-wide account, taken when created
  // The coin burst of the shop item on offer, wired by the template; none plays nothing.
  Platform::Ref<Platform::ParticleSystem> currentItemParticles;

  // The watch-an-advert button: the advert's reward buys kAdvertCoins.
  void ADCoin();
  // Grants `numCoins` (a shop never takes coins: anything below 1 is ignored).
  void OnBuyButtonPressed(int numCoins);
  // Every change of the account while the shop is open.
  void OnCoinsChanged(int numCoins);
  void OnCloseButtonPressed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int subscription = 0;  // the account subscription made at creation
};

}  // namespace Quorrel
