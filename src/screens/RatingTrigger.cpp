/*
 * Reads three stored values to decide whether a rating popup is due, then waits in a coroutine
 * until the screen is free to open it.
 */
#include "screens/RatingTrigger.h"

#include <functional>
#include <string>

#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/BaseScreen.h"
#include "screens/GradePopup.h"
#include "screens/RatingPopupTemplates.h"
#include "screens/WinPopup.h"

namespace Quorrel {

using namespace Platform;

// Two of the keys end in today's date, so a new day reads them as 0 and starts afresh. The rated
// key has no date and holds from day to day.
bool RatingTrigger::ShouldAsk() {
  const std::string today = Clock::ShortDateString();
  return PlayerPrefs::GetInt(GradePopup::kRatedKey, 0) == 0 &&
         PlayerPrefs::GetInt(WinPopup::kRateStateKeyPrefix + today, 0) == 0 &&
         PlayerPrefs::GetInt(WinPopup::kLevelCountKeyPrefix + today, 0) >= kWinsBeforeAsking;
}

void RatingTrigger::Start() {
  if (ShouldAsk()) StartCoroutine(AskWhenFree());
}

Routine RatingTrigger::AskWhenFree() {
  co_await WaitForSeconds{kSettleSeconds};
  Ref<BaseScreen> screen = GetComponent<BaseScreen>();
  std::function<bool()> free = [screen] {
    const BaseScreen* s = screen.Get();
    // A vanished screen counts as free, which ends the wait; the null check below then skips the
    // popup.
    return !s || !s->HasOpenPopup();
  };
  co_await WaitUntil{free};
  BaseScreen* s = screen.Get();
  // The day may have turned, or the popup been shown, while the map waited.
  if (s && ShouldAsk()) s->OpenPopup(RatingPopupTemplates::kGradePopup);
}

}  // namespace Quorrel
