/*
 * Picks up the day's count from the store after the new-day check, then leaves one endless
 * coroutine to advance and save it once a tick.
 */
#include "progression/TimeDownHelper.h"

#include "platform/store/PlayerPrefs.h"
#include "progression/OnlineRewards.h"

namespace Quorrel {

void TimeDownHelper::Start() {
  OnlineRewards::StartDayIfNew();
  OnlineTime = OnlineRewards::StoredOnlineTime();
  StartCoroutine(Tick());
}

Platform::Routine TimeDownHelper::Tick() {
  for (;;) {
    if (OnlineTime < OnlineRewards::MaxOnlineRewardTime) {
      ++OnlineTime;
      Platform::PlayerPrefs::SetInt(OnlineRewards::OnlineTimeKey, OnlineTime);
    }
    co_await Platform::WaitForSeconds{kTickSeconds};
  }
}

}  // namespace Quorrel
