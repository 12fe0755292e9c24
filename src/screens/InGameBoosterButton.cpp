/*
 * Turns a booster's saved stock into what the button shows and what a press spends. PlayerPrefs
 * holds the count, keyed by booster type: a press reads it afresh and lowers it, while
 * UpdateAmount only redraws with the number it is given. Initialize has to run first, because
 * until then isAvailable is false and a press is treated as locked.
 */
#include "screens/InGameBoosterButton.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "screens/GameScreen.h"
#include "shooting/Energy.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel {

using namespace Platform;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void InGameBoosterButton::Initialize(GameScreen* screen, PlayerBubbles* bubbles, std::shared_ptr<Sprite> boosterSprite,
                                     int32_t amount, bool available) {
  gameScreen.Reset(screen);
  playerBubbles.Reset(bubbles);
  isAvailable = available;
  if (available) {
    if (Image* image = boosterImage.Get()) {
      image->SetSprite(std::move(boosterSprite));
      image->gameObject().SetActive(true);
    }
    SetShown(normalBackgroundImage, true);
    SetShown(lockedBackgroundImage, false);
    // The amount argument decides between count and buy-more badge; the number printed is read
    // from PlayerPrefs.
    showAmount(amount >= 1, PlayerPrefs::GetInt(PlayerBubbles::BoosterCountKey(boosterBubbleType), 0));
  } else {
    SetShown(lockedBackgroundImage, true);
    if (Image* image = boosterImage.Get()) image->gameObject().SetActive(false);
    SetShown(moreImage, false);
    SetShown(amountImage, false);
  }
}

// Shows either the count or the buy-more badge, never both. While hidden, the text keeps its old
// number.
void InGameBoosterButton::showAmount(bool shown, int32_t amount) {
  SetShown(amountImage, shown);
  if (Text* text = amountText.Get()) {
    text->gameObject().SetActive(shown);
    if (shown) text->SetText(std::to_string(amount));
  }
  SetShown(moreImage, !shown);
}

void InGameBoosterButton::OnButtonPressed() {
  PlayerBubbles* launcher = playerBubbles.Get();
  if (!isAvailable) {
    // As the locked orbs do.
    if (Platform::Toast* toast = lockedToast.Get(); toast && levelsToUnlock > 0)
      toast->Show(Energy::LevelsLeftText(levelsToUnlock));
    return;
  }
  if (launcher && launcher->IsPlayingEndGameSequence()) return;
  const std::string key = PlayerBubbles::BoosterCountKey(boosterBubbleType);
  int32_t c = PlayerPrefs::GetInt(key, 0);
  if (c >= 1) {
    // One special bubble at a time: a press while one is active must leave the stock untouched.
    if (launcher && launcher->IsSpecialBubbleActive) return;
    showAmount(true, c);
    // A booster is paid for only once it is in the launcher.
    GameScreen* screen = gameScreen.Get();
    if (!screen || !screen->ApplyBooster(static_cast<int32_t>(boosterBubbleType))) return;
    // From a stock of 3, the saved count and the label both become 2. From 1, the count is saved
    // as 0 and the buy-more badge replaces the label.
    c -= 1;
    if (c == 0) showAmount(false, 0);
    PlayerPrefs::SetInt(key, c);
    if (c > 0)
      if (Text* text = amountText.Get()) text->SetText(std::to_string(c));
    return;
  }
  showAmount(false, 0);
  GameScreen* screen = gameScreen.Get();
  if (!screen) return;
  // The callback holds a Ref rather than a bare this, so the button is looked up only when the
  // popup is there.
  Ref<InGameBoosterButton> self = this;
  const PurchasableBoosterBubbleType type = boosterBubbleType;
  screen->OpenPopup(kBuyBoostersPopup, [self, type](GameObject& popup) {
    if (BoosterPurchasePopup* purchase = FindImplementation<BoosterPurchasePopup>(&popup))
      purchase->Initialize(type, self.Get());
  });
}

void InGameBoosterButton::UpdateAmount(int32_t n) {
  showAmount(n >= 1, n);
}

}  // namespace Quorrel
