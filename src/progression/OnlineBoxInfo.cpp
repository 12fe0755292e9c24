/*
 * Drives the map's box from the day's counters. Awake rolls the counters over to a new day and
 * drops the box while level 4 is still locked; Start subscribes to the claim event, refreshes once
 * and then repeats that every second through a coroutine. Each refresh works out the due threshold
 * from the online time, saves it when it changes and picks the countdown or the collect look. The
 * stored received threshold is shared with the popup, which writes it on a claim and raises the
 * event handled here.
 */
#include "progression/OnlineBoxInfo.h"

#include <functional>
#include <string>

#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/MapProgress.h"
#include "progression/OnlineBoxPopup.h"
#include "progression/OnlineRewards.h"
#include "progression/TimeDownHelper.h"
#include "screens/AdvisePopup.h"
#include "screens/BaseScreen.h"
#include "screens/PopupTemplates.h"
#include "services/FirebaseReport.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Runs on every refresh, so the object is touched only when its state would change.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// Both stored values are thresholds, so this holds only when each is 1800; after a new day starts
// they are -1 and 0.
bool OnlineBoxInfo::AllCollected() {
  const int32_t received = OnlineRewards::StoredReceived();
  return received >= OnlineRewards::MaxOnlineRewardTime && received == OnlineRewards::StoredCanReceived();
}

void OnlineBoxInfo::Awake() {
  // The day check runs even for a box that is not shown yet.
  OnlineRewards::StartDayIfNew();
  // Read after the day check, which may just have set the stored value to 0.
  CanReceivedTime = OnlineRewards::StoredCanReceived();
  if (MapProgress::NextLevel() <= OnlineRewards::OnlineBoxStartLevel) Remove();
}

void OnlineBoxInfo::Remove() {
  // Start tests this flag, so a box dropped in Awake neither registers nor starts the coroutine.
  removed = true;
  Destroy(gameObject());
}

void OnlineBoxInfo::Start() {
  if (removed) return;
  EventManager::RegisterListener<OnlineRewardReceivedStateEvent>(this);
  registered = true;
  if (AllCollected()) {
    Remove();
    return;
  }
  // The first look is right at once; the refresh keeps it so.
  Refresh();
  StartCoroutine(RefreshEverySecond());
}

void OnlineBoxInfo::OnDestroy() {
  if (registered) EventManager::UnregisterListener<OnlineRewardReceivedStateEvent>(this);
  registered = false;
}

Routine OnlineBoxInfo::RefreshEverySecond() {
  for (;;) {
    co_await WaitForSeconds{kRefreshSeconds};
    Refresh();
  }
}

void OnlineBoxInfo::Refresh() {
  UpdateTimerText();
}

void OnlineBoxInfo::UpdateTimerText() {
  const int32_t t = TimeDownHelper::OnlineTime;
  if (Text* text = TimeDownText.Get()) text->SetText(OnlineRewards::CountdownText(t));
  // The latest threshold passed, even when the map was not open at that very second.
  const int32_t due = OnlineRewards::DueThreshold(t);
  if (due != CanReceivedTime) {
    CanReceivedTime = due;
    PlayerPrefs::SetInt(OnlineRewards::CanReceivedKey, due);
  }
  // At 725 seconds due is 600; with 300 last collected, the collect look shows until a claim
  // stores 600.
  isReceivedState = OnlineRewards::StoredReceived() < CanReceivedTime;
  ChangeState();
}

void OnlineBoxInfo::HandleEvent(OnlineRewardReceivedStateEvent evt) {
  Debug::Log(std::string("收到更新消息evt._canReceived = ") + (evt._canReceived ? "True" : "False"));
  isReceivedState = evt._canReceived;
  ChangeState();
}

void OnlineBoxInfo::ChangeState() {
  SetShown(TimeTransForm, !isReceivedState);
  SetShown(ClaimTransform, isReceivedState);
}

void OnlineBoxInfo::OpenBox() {
  BaseScreen* screen = Screen.Get();
  if (!screen) return;
  if (!Device::InternetReachable()) {
    std::function<void(AdvisePopup&)> tip = [](AdvisePopup& popup) { popup.SetText(kOfflineTip); };
    screen->OpenPopup<AdvisePopup>(PopupTemplates::kAdvisePopup, tip);
    return;
  }
  FirebaseReport::reportEventModuleClick("online");
  Ref<OnlineBoxInfo> self = this;
  std::function<void(OnlineBoxPopup&)> opened = [self](OnlineBoxPopup& popup) {
    // The box may be gone by the time the popup closes, hence the Ref and its check.
    popup.OnClose.AddListener([self] {
      OnlineBoxInfo* box = self.Get();
      if (!box || !AllCollected() || TimeDownHelper::OnlineTime < OnlineRewards::MaxOnlineRewardTime) return;
      Debug::Log("全部奖励领取完毕，隐藏宝箱 ReceivedTime=" + std::to_string(OnlineRewards::StoredReceived()) +
                 "  ,,CanReceivedTime = " + std::to_string(box->CanReceivedTime));
      box->Remove();
    });
  };
  screen->OpenPopup<OnlineBoxPopup>(kOnlineBoxPopup, opened);
}

}  // namespace Quorrel
