#include "screens/OutOfBubblesPopup.h"

#include <string>

#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "screens/AlertPopup.h"
#include "screens/Extensions.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/FirebaseReport.h"
#include "services/Log.h"

namespace Quorrel {

using namespace Platform;

void OutOfBubblesPopup::Awake() {
  Popup::Awake();
  CoinsSystem = &CoinsSystem::Instance();
  selfGO = &gameObject();
}

void OutOfBubblesPopup::Start() {
  Popup::Start();
  FirebaseReport::reportDialogOfBuyBubbleShow();
}

void OutOfBubblesPopup::SetInfo(GameScreen& screen) {
  gameScreen = &screen;
  // The price is the one of the record the level runs with, so it matches the shots granted.
  GameConfig = screen.GameConfig;
  if (Text* label = priceText.Get()) label->SetText(std::to_string(GameConfig.ExtraBubblesCost));
  if (Text* label = coinBubblesText.Get()) label->SetText(ExtraBubblesText(GameConfig.NumExtraBubbles));
  if (Text* label = adBubblesText.Get()) label->SetText(ExtraBubblesText(GameConfig.ADExtraBubbles));
}

std::string OutOfBubblesPopup::ExtraBubblesText(int32_t bubbles) {
  return Extensions::SignedCount("+", bubbles) + (bubbles == 1 ? " bubble" : " bubbles");
}

void OutOfBubblesPopup::OnBuyButtonPressed() {
  // An account never touched holds the starting coins, not none: the first touch grants them.
  Quorrel::CoinsSystem& account = CoinsSystem ? *CoinsSystem : CoinsSystem::Instance();
  const int coins = account.Coins();
  if (coins < GameConfig.ExtraBubblesCost) {
    if (GameScreen* screen = gameScreen.Get())
      screen->OpenPopup<AlertPopup>(GameScreen::kAlertPopup, [](AlertPopup& alert) { alert.SetText(kNotEnoughCoinsText); });
    FirebaseReport::reportEventBuyBubble(0);
    return;
  }
  account.SpendCoins(GameConfig.ExtraBubblesCost);
  FirebaseReport::reportEventBuyBubble(1);
  continueGame(false);
  Close();
}

void OutOfBubblesPopup::OnWatchAdButtonPressed() {
  Log::LogInfo(kAdButtonLog);
  Ref<OutOfBubblesPopup> self = this;
  // The advert may pay out long after the tap, or never; by then the popup may be gone.
  AndroidHandle::showRewardAd(ADType::RewardForOutSteps, [self] {
    OutOfBubblesPopup* popup = self.Get();
    if (!popup || popup->closing()) return;
    Ref<Quorrel::GameScreen> screen = popup->gameScreen;
    popup->Close();
    if (Quorrel::GameScreen* s = screen.Get())
      if (Quorrel::GameLogic* logic = s->GameLogic.Get()) logic->ContinueGame(true);
  });
}

void OutOfBubblesPopup::OnCloseButtonPressed() {
  if (closing()) return;
  Ref<Quorrel::GameScreen> screen = gameScreen;
  Close();
  if (Quorrel::GameScreen* s = screen.Get()) s->OpenLosePopupAsync();
}

void OutOfBubblesPopup::CloseOutOfBubble() {
  // The popup's own close already fires the close event, leaves the screen's stack and plays
  // the animator's "Close" before destroying the popup.
  Close();
}

void OutOfBubblesPopup::continueGame(bool isAD) {
  if (Quorrel::GameScreen* screen = gameScreen.Get())
    if (Quorrel::GameLogic* logic = screen->GameLogic.Get()) logic->ContinueGame(isAD);
}

}  // namespace Quorrel
