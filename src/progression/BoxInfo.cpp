/*
 * Shows how full the level box and the star box are and opens a full one. UpdateUI copies the
 * stored counters into the fields and derives text, bar and button from them. Both click handlers
 * go through OpenFullBox, which reads the store again, opens the popup, takes off one box's worth
 * and redraws.
 */
#include "progression/BoxInfo.h"

#include <functional>
#include <string>

#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/BoxPopup.h"
#include "screens/BaseScreen.h"
#include "services/FirebaseReport.h"

namespace Quorrel {

using namespace Platform;

namespace {

void ShowFill(Text* text, Image* bar, int32_t current, int32_t max, const char* separator) {
  if (text) text->SetText(std::to_string(current) + separator + std::to_string(max));
  // A max of 0 or less gives an empty bar instead of a division by zero.
  if (bar) bar->SetFillAmount(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

int32_t BoxInfo::StoredCount(const char* key) {
  const int32_t stored = PlayerPrefs::GetInt(key, 0);
  if (stored >= 0) return stored;
  PlayerPrefs::SetInt(key, 0);
  return 0;
}

void BoxInfo::Start() { UpdateUI(); }

void BoxInfo::UpdateUI() {
  LeveBoxCurrent = StoredCount(kLevelBoxKey);
  ShowFill(LevelProcessText.Get(), LevelProcess.Get(), LeveBoxCurrent, GameConfig.LevelBoxMax, " / ");
  SetShown(LevelBoxOpenBtn, GameConfig.LevelBoxMax > 0 && LeveBoxCurrent >= GameConfig.LevelBoxMax);
  StarBoxCurrent = StoredCount(kStarBoxKey);
  ShowFill(StarProcessText.Get(), StarProcess.Get(), StarBoxCurrent, GameConfig.StarBoxMax, "/");
  SetShown(StarBoxOpenBtn, GameConfig.StarBoxMax > 0 && StarBoxCurrent >= GameConfig.StarBoxMax);
}

void BoxInfo::LevelBoxOpenBtnClick() { OpenFullBox(kLevelBoxKey, GameConfig.LevelBoxMax, LeveBoxCurrent, false); }

void BoxInfo::StarBoxOpenBtnClick() { OpenFullBox(kStarBoxKey, GameConfig.StarBoxMax, StarBoxCurrent, true); }

void BoxInfo::OpenFullBox(const char* key, int32_t max, int32_t& current, bool isStarBox) {
  // The store, not the copy shown, decides: a box is paid once for each box's worth stored.
  current = StoredCount(key);
  // Without a screen no popup could open, so the counter is left untouched.
  if (max <= 0 || current < max || !Screen) return;
  FirebaseReport::reportEventModuleClick(key);
  OpenBox(isStarBox);
  current -= max;
  // Must be stored before UpdateUI, which reads the counter back: 12 stored with a max of 5 leaves
  // 7, and the open button stays shown.
  PlayerPrefs::SetInt(key, current);
  UpdateUI();
}

void BoxInfo::OpenBox(bool isStarBox) {
  BaseScreen* screen = Screen.Get();
  if (!screen) return;
  // The flag is captured by value, so the callback does not depend on this call still running.
  std::function<void(BoxPopup&)> opened = [isStarBox](BoxPopup& popup) { popup.Initialize(isStarBox); };
  screen->OpenPopup<BoxPopup>(kBoxPopup, opened);
}

}  // namespace Quorrel
