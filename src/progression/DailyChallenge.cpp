/*
 * Takes a press of the daily button through a chain of checks before the game scene is entered. A
 * day already won or a level that fails to load ends in an alert on the map; a missing transition
 * ends the press silently.
 */
#include "progression/DailyChallenge.h"

#include <functional>

#include "board/FileUtils.h"
#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/AlertPopup.h"
#include "screens/BaseScreen.h"
#include "screens/PopupTemplates.h"
#include "screens/ScreenTransition.h"
#include "screens/WinPopup.h"
#include "services/AndroidHandle.h"
#include "services/FirebaseReport.h"

namespace Quorrel {

using Platform::PlayerPrefs;

void DailyChallenge::ButtonOnPress() {
  FirebaseReport::reportEventModuleClick("daily");
  const std::string key = WinPopup::DailyKey();
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
  // A 0 means not yet won, so the challenge can be tried again until a win changes the value.
  if (PlayerPrefs::GetInt(key, 0) != 0) {
    Alert(kComeBackTomorrow);
    return;
  }
  // A daily level that cannot be loaded is said here, on the map, rather than in an empty level.
  const LevelRecordLoad daily = FileUtils::LoadDailyLevelRecord(Platform::Clock::Now().day);
  if (!daily.level) {
    Alert("Today's challenge cannot be played:\n" + daily.error);
    return;
  }
  ScreenTransition* transition = GetComponent<ScreenTransition>();
  if (!transition) return;
  // Switched on only after the checks have passed, so a refused press does not turn daily mode on,
  // and before the transition starts.
  AndroidHandle::isDailyLevel = true;
  transition->PerformTransition();
}

void DailyChallenge::Alert(std::string text) {
  BaseScreen* screen = gameScreen.Get();
  if (!screen) return;
  std::function<void(AlertPopup&)> opened = [text = std::move(text)](AlertPopup& popup) { popup.SetText(text); };
  screen->OpenPopup<AlertPopup>(PopupTemplates::kAlertPopup, opened);
}

}  // namespace Quorrel
