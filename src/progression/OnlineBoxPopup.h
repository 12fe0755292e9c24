#pragma once
// OnlineBoxPopup: the six online-time rewards on a time line ("Popups/OnlineBoxPopup"). Rewards
// whose time has come light up; the collected ones carry a tick. The claim buttons collect the
// earliest reward still waiting, one per press: plainly after an interstitial, or doubled after
// a rewarded advert.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progression/OnlineRewards.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class Image;
}

namespace Quorrel {

class OnlineBoxPopup : public Popup {
 public:
  // One reward's views, in schedule order; wired by the template.
  struct Slot {
    Platform::Ref<Platform::Image> Bg;          // the reward's card; opaque once its time has come
    Platform::Ref<Platform::GameObject> Time;   // the time-line marker, with children "open" and "close"
    Platform::Ref<Platform::GameObject> Selected;  // the collected tick
  };
  // How faint a card stays until its time has come.
  static constexpr float kFutureAlpha = 0.45f;

  std::array<Slot, OnlineRewards::kCount> Slots;
  Platform::Ref<Platform::GameObject> ClaimActiveBtn, ClaimUnActiveBtn;
  Platform::Ref<Platform::GameObject> DoubleClaimActiveBtn, DoubleClaimUnActiveBtn;

  // Due and not collected, earliest first.
  std::vector<OnlineReward> RewardList;

  void UpdateUI();
  void UpdateBtnState(bool rewardCanReceive);
  void ClaimBtnClick();
  void DoubleClaimBtnClick();
  // Collects the earliest waiting reward `multiple` times over.
  void ReceiveReward(int multiple);

  void OnCloseButtonPressed() { Close(); }

 protected:
  void Start() override;
};

}  // namespace Quorrel
