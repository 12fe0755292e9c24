/*
 * Plays the opening of one box and pays its reward. Awake hides the chests and buttons, then
 * Initialize records which box it is and starts the coroutine, which relies on that choice
 * throughout. The sequence pays first, then animates, and RevealReward runs from the lid event or
 * after the wait, whichever comes first. Callbacks hold a Ref to the popup and do nothing once it
 * is gone.
 */
#include "progression/BoxPopup.h"

#include <exception>
#include <functional>
#include <string>

#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/device/Random.h"
#include "platform/render/Animator.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/BoosterStock.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"

namespace Quorrel {

using namespace Platform;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

GameObject* Child(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  Transform* child = parent->transform().Find(name);
  return child ? &child->gameObject() : nullptr;
}


}  // namespace

void BoxPopup::Awake() {
  Popup::Awake();
  SetShown(StarBox, false);
  SetShown(LevelBox, false);
  SetShown(Continue, false);
  SetShown(ADBtn, false);
  // A relative full turn at constant speed ends where it began, so the repeat shows no jump; 360
  // degrees in 4.5 seconds is 80 degrees a second.
  if (GameObject* light = BoxLight.Get())
    Tween::Rotate(light->transform(), -360, kLightTurnSeconds).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
}

void BoxPopup::Initialize(bool isStarBox) {
  IsStarBox = isStarBox;
  StartOpening();
}

void BoxPopup::StartOpening() {
  if (opening) return;
  opening = true;
  StartCoroutine(OpeningSequence());
}

Routine BoxPopup::OpeningSequence() {
  const Ref<GameObject> chest = IsStarBox ? StarBox : LevelBox;
  SetShown(chest, true);
  GameObject* item = Child(chest.Get(), kItemName);
  GameObject* itemText = item ? Child(item, kItemTextName) : nullptr;
  if (IsStarBox) {
    // Kept in a member because the advert's second unit must be of the same kind as the first.
    boosterBubbleType = static_cast<PurchasableBoosterBubbleType>(Random::Range(0, 2));
    if (Image* picture = item ? item->GetComponent<Image>() : nullptr) {
      picture->SetSprite(boosterSprs[static_cast<size_t>(boosterBubbleType)]);
      picture->SetNativeSize();
    }
    // Granted before the first wait, so the payment does not depend on the animation being watched
    // to its end.
    BoosterStock::Grant(boosterBubbleType, 1);
    StarItemText = itemText ? itemText->GetComponent<Text>() : nullptr;
  } else {
    CoinsSystem::Instance().BuyCoins(kLevelBoxCoins);
    LevelItemText = itemText ? itemText->GetComponent<Text>() : nullptr;
  }
  // The item may be destroyed during the waits, so a Ref is carried across them and resolved again
  // before the bobbing starts.
  const Ref<GameObject> bobbing = item;
  co_await WaitForSeconds{kRevealSeconds};

  if (GameObject* view = chest.Get())
    if (Animator* animator = view->GetComponent<Animator>()) {
      Ref<BoxPopup> self = this;
      animator->OnEvent([self](const std::string& event) {
        if (BoxPopup* p = self.Get(); p && event == kLidOpenEvent) p->RevealReward();
      });
      animator->Play(IsStarBox ? kOpenStarBox : kOpenLevelBox);
    }
  SetShown(Content, false);
  co_await WaitForSeconds{kOpeningSeconds};
  // Without the lid event (a chest view with no animator) the reward still comes out.
  RevealReward();

  SetShown(ADBtn, !doubled);
  SetShown(Continue, true);
  if (GameObject* it = bobbing.Get())
    Tween::LocalMoveY(it->transform(), IsStarBox ? kStarItemBobY : kLevelItemBobY, kBobSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void BoxPopup::RevealReward() {
  if (revealed) return;
  revealed = true;
  GameObject* chest = (IsStarBox ? StarBox : LevelBox).Get();
  if (GameObject* closed = Child(chest, kClosedName)) closed->SetActive(false);
  if (GameObject* open = Child(chest, kOpenedName)) open->SetActive(true);
  if (GameObject* item = Child(chest, kItemName)) {
    item->SetActive(true);
    Transform& t = item->transform();
    // Starts at a fifth of full size; the OutBack ease overshoots a little before settling at 1.
    t.SetLocalScale({0.2f, 0.2f, 1});
    Tween::Scale(t, 1.0f, kPopSeconds).SetEase(Ease::OutBack);
  }
}

void BoxPopup::OnButtonAD() {
  // Set on the press, not on success: from here on OnButtonPressed closes without an interstitial,
  // even if no reward came.
  IsShowAD = true;
  Ref<BoxPopup> self = this;
  std::function<void()> reward = [self] {
    if (BoxPopup* p = self.Get()) p->OnADSuccess();
  };
  AndroidHandle::showRewardAd(ADType::RewardForBoxReward, std::move(reward));
}

void BoxPopup::OnADSuccess() {
  // The second unit is paid once, however often the host reports the advert.
  if (doubled) return;
  // Set before paying, so a repeated report cannot pay again. This also holds after an exception
  // below, which is logged and not retried.
  doubled = true;
  try {
    SetShown(ADBtn, false);
    if (IsStarBox) {
      if (Text* text = StarItemText.Get()) text->SetText("X2");
      BoosterStock::Grant(boosterBubbleType, 1);
    } else {
      // The total, not this payment: 50 coins at the opening plus 50 now.
      if (Text* text = LevelItemText.Get()) text->SetText("X100");
      CoinsSystem::Instance().BuyCoins(kLevelBoxCoins);
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("BoxPopup: the doubled reward failed: ") + e.what());
  }
}

void BoxPopup::OnButtonPressed() {
  if (IsShowAD) {
    Close();
    return;
  }
  Ref<BoxPopup> self = this;
  // The popup stays open until the advert call runs this callback.
  const std::function<void()> close = [self] {
    if (BoxPopup* p = self.Get()) p->Close();
  };
  AndroidHandle::showInterstitialAd(ADType::InterstitialForBoxClose, close);
}

}  // namespace Quorrel
