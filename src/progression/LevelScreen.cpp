#include "progression/LevelScreen.h"

#include <functional>
#include <string>

#include "services/AndroidHandle.h"
#include "services/FirebaseReport.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/MapProgress.h"
#include "screens/EndGamePopup.h"
#include "screens/GameSceneTemplates.h"
#include "screens/StartGamePopup.h"

namespace Quorrel {

using namespace Platform;

void LevelScreen::Awake() {
  BaseScreen::Awake();
  // Back on the map, numbered levels are played again.
  AndroidHandle::isDailyLevel = false;
}

void LevelScreen::Start() {
  BaseScreen::Start();
  NextLevelNum = MapProgress::NextLevel();
  if (Text* label = NextLevelText.Get()) label->SetText("Level " + std::to_string(NextLevelNum));
}

void LevelScreen::OnButtonPressed() {
  // A damaged store has been read as level 1 (MapProgress), so quick play always has a level.
  OpenStartGamePopup(NextLevelNum, kQuickButtonGameType);
}

void LevelScreen::OpenStartGamePopup(int32_t level, const char* gameType) {
  std::function<void(StartGamePopup&)> onOpened = [level, gameType](StartGamePopup& popup) {
    popup.LoadLevelData(level);
    FirebaseReport::reportGameStart(level, gameType, 0);
    PlayerPrefs::SetString(EndGamePopup::kGameTypeKey, gameType);
  };
  OpenPopup<StartGamePopup>(GameSceneTemplates::kStartGamePopup, onOpened);
}

}  // namespace Quorrel
