/*
 * Pays the consolation coins and reports the lost game as the popup starts, then puts an
 * interstitial between each button and the base class's action. The coins are granted in Start, so
 * they do not depend on which button is pressed.
 */
#include "screens/LosePopup.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "screens/Extensions.h"
#include "services/ADType.h"
#include "services/CoinsSystem.h"
#include "services/FirebaseReport.h"

namespace Quorrel {

using Platform::Ref;

void LosePopup::Start() {
  EndGamePopup::Start();
  // A consolation never takes coins, whatever the configuration says.
  const int gold = std::max(0, GameConfig.GameLoseGetGold);
  CoinsSystem::Instance().BuyCoins(gold);
  if (Platform::Text* label = goldText.Get()) label->SetText(Extensions::SignedCount("+", gold));
  FirebaseReport::reportGameEnd(false, GameScreen::LevelNumberFor(ParentScreen.Get()), 0, 0);
}

void LosePopup::OnReplayButtonPressed() {
  // The callback may run after the popup is gone, hence the Ref and its null check. It names the
  // base method explicitly, because a virtual call would land here again and ask for another
  // advert.
  Ref<LosePopup> self = this;
  const std::function<void()> replay = [self] {
    if (LosePopup* p = self.Get()) p->EndGamePopup::OnReplayButtonPressed();
  };
  ShowInterstitial(ADType::InterstitialForLoseRetry, replay);
}

void LosePopup::OnCloseButtonPressed() {
  Ref<LosePopup> self = this;
  const std::function<void()> home = [self] {
    if (LosePopup* p = self.Get()) p->EndGamePopup::OnCloseButtonPressed();
  };
  ShowInterstitial(ADType::InterstitialForLoseHome, home);
}

}  // namespace Quorrel
