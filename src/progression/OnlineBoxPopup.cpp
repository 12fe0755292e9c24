/*
 * Shows which of the day's rewards are due and pays them out one at a time. Start fills RewardList
 * from the online time and the stored received threshold; the claim buttons pass an advert a
 * callback to ReceiveReward, which grants the front entry, stores its threshold and raises an
 * event telling whether more remain. The list stays earliest first, which lets one stored number
 * stand for all the rewards collected.
 */
#include "progression/OnlineBoxPopup.h"

#include <functional>
#include <string>

#include "board/LevelInfo.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progression/BoosterStock.h"
#include "progression/TimeDownHelper.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundPlayer.h"

namespace Quorrel {

using namespace Platform;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

void SetChildShown(GameObject* parent, const char* name, bool shown) {
  if (!parent) return;
  if (Transform* child = parent->transform().Find(name)) child->gameObject().SetActive(shown);
}


}  // namespace

void OnlineBoxPopup::Start() {
  Popup::Start();
  // UpdateUI appends to the list, so it must start empty or rewards would be listed twice.
  RewardList.clear();
  UpdateUI();
}

void OnlineBoxPopup::UpdateUI() {
  const int32_t t = TimeDownHelper::OnlineTime;
  const int32_t received = OnlineRewards::StoredReceived();
  const auto& schedule = OnlineRewards::Schedule();
  for (size_t i = 0; i < schedule.size(); ++i) {
    const OnlineRewards::Entry& entry = schedule[i];
    // The schedule rises, so the first threshold not reached ends the pass. At 725 seconds with
    // 300 received, slots 0 to 2 light up, 0 and 1 get the tick and the 10-minute reward enters
    // the list.
    if (t < entry.threshold) break;
    Slot& slot = Slots[i];
    if (Image* bg = slot.Bg.Get()) bg->SetColor(bg->color().WithAlpha(1));
    SetChildShown(slot.Time.Get(), "open", true);
    SetChildShown(slot.Time.Get(), "close", false);
    if (received >= entry.threshold)
      SetShown(slot.Selected, true);
    else
      RewardList.push_back(entry.reward);
  }
  UpdateBtnState(!RewardList.empty());
}

void OnlineBoxPopup::UpdateBtnState(bool rewardCanReceive) {
  SetShown(ClaimActiveBtn, rewardCanReceive);
  SetShown(DoubleClaimActiveBtn, rewardCanReceive);
  SetShown(ClaimUnActiveBtn, !rewardCanReceive);
  SetShown(DoubleClaimUnActiveBtn, !rewardCanReceive);
}

void OnlineBoxPopup::ClaimBtnClick() {
  if (RewardList.empty()) return;
  Ref<OnlineBoxPopup> self = this;
  const std::function<void()> claim = [self] {
    if (OnlineBoxPopup* p = self.Get()) p->ReceiveReward(1);
  };
  AndroidHandle::showInterstitialAd(ADType::InterstitialForBoxClose, claim);
}

void OnlineBoxPopup::DoubleClaimBtnClick() {
  if (RewardList.empty()) return;
  Ref<OnlineBoxPopup> self = this;
  std::function<void()> doubled = [self] {
    if (OnlineBoxPopup* p = self.Get()) p->ReceiveReward(2);
  };
  AndroidHandle::showRewardAd(ADType::RewardForOnLineBox, std::move(doubled));
}

void OnlineBoxPopup::ReceiveReward(int multiple) {
  // Checked again because an earlier callback may have emptied the list since the button was
  // pressed.
  if (RewardList.empty()) return;
  const OnlineReward reward = RewardList.front();
  if (reward.CoinCount > 0) CoinsSystem::Instance().BuyCoins(multiple * reward.CoinCount);
  if (reward.RocketBubbleCount > 0) BoosterStock::Grant(PurchasableBoosterBubbleType::Rocket, multiple * reward.RocketBubbleCount);
  if (reward.EnergyBubbleCount > 0) BoosterStock::Grant(PurchasableBoosterBubbleType::Energy, multiple * reward.EnergyBubbleCount);
  SoundPlayer::PlaySoundFx(GameSoundStringConst::CoinsPopButton);

  const int32_t threshold = OnlineRewards::ThresholdOf(reward.Type);
  for (size_t i = 0; i < OnlineRewards::Schedule().size(); ++i)
    if (OnlineRewards::Schedule()[i].reward.Type == reward.Type) SetShown(Slots[i].Selected, true);
  // Marks this reward and all earlier ones as collected, which is right because the front entry is
  // the earliest waiting.
  PlayerPrefs::SetInt(OnlineRewards::ReceivedKey, threshold);

  RewardList.erase(RewardList.begin());
  UpdateBtnState(!RewardList.empty());
  // Raised after the store is written and the entry erased, so the flag tells whether another
  // reward waits.
  EventManager::RaiseEvent(OnlineRewardReceivedStateEvent(!RewardList.empty()));
}

}  // namespace Quorrel
