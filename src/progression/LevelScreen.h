#pragma once
// LevelScreen: the screen of the level map. It shows the quick-play button for the highest
// unlocked level and opens the start-game popup for it; the map's rows open the same popup for
// the level pressed (LevelButton).
#include <cstdint>

#include "services/GameConfiguration.h"
#include "platform/core/Ref.h"
#include "screens/BaseScreen.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

class LevelScreen : public BaseScreen {
 public:
  // The level buttons find the screen by this object name.
  static constexpr const char* kObjectName = "LevelScreen";
  // How a level was started, stored under "game_type" and reported with the game start.
  static constexpr const char* kLevelButtonGameType = "map_level_btn";
  static constexpr const char* kQuickButtonGameType = "map_quick_btn";

  GameConfiguration GameConfig;
  Platform::Ref<Platform::Text> NextLevelText;  // the quick-play button's label; wired when built
  int32_t NextLevelNum = 1;

  // The quick-play button.
  void OnButtonPressed();
  // Opens the start-game popup for `level`; once it is open, reports the game start and stores
  // how it was chosen.
  void OpenStartGamePopup(int32_t level, const char* gameType);

 protected:
  void Awake() override;
  void Start() override;
  // The map is the game's home: the back key asks before leaving the game.
  void OnBackWithoutPopup() override { AskBeforeQuitting(); }
};

}  // namespace Quorrel
