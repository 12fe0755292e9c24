#include "screens/BuyCoinsPopup.h"

#include "platform/render/ParticleSystem.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundPlayer.h"

namespace Quorrel {

using namespace Platform;

void BuyCoinsPopup::Awake() {
  Popup::Awake();
  showAD = false;
  coinsSystem = &CoinsSystem::Instance();
  Ref<BuyCoinsPopup> self = this;
  subscription = coinsSystem->Subscribe([self](int total) {
    if (BuyCoinsPopup* popup = self.Get()) popup->OnCoinsChanged(total);
  });
}

void BuyCoinsPopup::OnDestroy() {
  if (subscription != 0 && coinsSystem) coinsSystem->Unsubscribe(subscription);
  subscription = 0;
}

void BuyCoinsPopup::ADCoin() {
  Ref<BuyCoinsPopup> self = this;
  // On the phone the reward may arrive after the shop has gone; the advert was watched all the
  // same, so the coins still go to the account.
  AndroidHandle::showRewardAd(ADType::RewardForBuyCoin, [self] {
    if (BuyCoinsPopup* popup = self.Get())
      popup->OnBuyButtonPressed(kAdvertCoins);
    else
      CoinsSystem::Instance().BuyCoins(kAdvertCoins);
  });
}

void BuyCoinsPopup::OnBuyButtonPressed(int numCoins) {
  if (numCoins < 1) return;
  showAD = true;
  Quorrel::CoinsSystem& account = coinsSystem ? *coinsSystem : CoinsSystem::Instance();
  account.BuyCoins(numCoins);
}

void BuyCoinsPopup::OnCoinsChanged(int) {
  if (ParticleSystem* burst = currentItemParticles.Get()) {
    // Restarted rather than played: a second grant bursts again while the first still falls.
    burst->Stop();
    burst->Play();
  }
  SoundPlayer::PlaySoundFx(GameSoundStringConst::CoinsPopButton);
}

void BuyCoinsPopup::OnCloseButtonPressed() {
  if (closing()) return;
  if (showAD) {
    Close();
    return;
  }
  Ref<BuyCoinsPopup> self = this;
  AndroidHandle::showInterstitialAd(ADType::InterstitialForCoinBuy, [self] {
    if (BuyCoinsPopup* popup = self.Get()) popup->Close();
  });
}

}  // namespace Quorrel
