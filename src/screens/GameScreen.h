#pragma once
// GameScreen: the controller of the in-level scene. When the scene starts it measures the bubble,
// fits the camera to the board width, loads the level chosen on the map, builds the grid and its
// bubbles, places the boundary lines and hands the board to the rules (GameLogic), the scroller
// (GameScroll), the aim (Shooter), the launcher (PlayerBubbles) and the widgets. During play it
// owns the input lock, the can-shoot test, the landing shake and the opening of every in-level
// popup.
//
// A level record that cannot be loaded builds no board: the player gets an alert naming the
// level and, when it closes, goes back to the map; the stored choice falls back to the last
// level below it that loads. Only when no level at all loads does closing the alert end the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/GameLogicCollaborators.h"
#include "board/Level.h"
#include "board/LevelInfo.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/EventHandlers.h"
#include "screens/BaseScreen.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel::Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class Bubble;
class BubbleFactory;
class BubblePool;
class FxPool;
class GameLogic;
class GameScroll;
class GameUi;
class InGameBoostersWidget;
class LevelGoalsWidget;
namespace Platform {
class ObjectPool;
}
class OperateGuide;
class PlayerBubbles;
class RayGuide;
class Shooter;

class GameScreen;

// What the screen hands the win and lose popups when they open.
class EndGamePopupInfo {
 public:
  virtual void SetStars(int32_t stars, int32_t levelNumber) = 0;
  virtual void SetScore(int32_t score) = 0;

 protected:
  ~EndGamePopupInfo() = default;
};

// What the screen hands the out-of-bubbles popup when it opens: the screen to continue.
class OutOfBubblesPopupInfo {
 public:
  virtual void SetInfo(GameScreen& screen) = 0;

 protected:
  ~OutOfBubblesPopupInfo() = default;
};

class GameScreen : public BaseScreen, public GameLogicScreen, public ShootingScreen {
 public:
  using TilePositions = std::vector<std::vector<Platform::Vector2>>;

  static constexpr const char* kLevelGoalsPopup = GameStringConst::LevelGoalsPopup;
  static constexpr const char* kLevelNewBubblePopup = GameStringConst::LevelNewBubblePopup;
  static constexpr const char* kWinPopup = GameStringConst::WinPopup;
  static constexpr const char* kLosePopup = GameStringConst::LosePopup;
  static constexpr const char* kOutOfBubblesPopup = GameStringConst::OutOfBubblesPopup;
  static constexpr const char* kBuyCoinsPopup = GameStringConst::BuyCoinsPopup;
  static constexpr const char* kPausePopup = GameStringConst::PausePopup;
  static constexpr const char* kAlertPopup = GameStringConst::AlertPopup;
  static constexpr const char* kLastSelectedLevelKey = GameStringConst::LastSelectedLevel;
  static constexpr const char* kBubbleWidthKey = GameStringConst::BubbleWidth;
  static constexpr float kGoalsPopupDelay = 0.5f;

  // --- Set in the scene ---
  Platform::Ref<Platform::Text> LevelNum;
  GameConfiguration GameConfig;
  Platform::Ref<Quorrel::GameLogic> GameLogic;
  Platform::Ref<Quorrel::GameScroll> GameScroll;
  Platform::Ref<Quorrel::Shooter> Shooter;
  Platform::Ref<Quorrel::BubbleFactory> BubbleFactory;
  Platform::Ref<Quorrel::BubblePool> BubblePool;
  Platform::Ref<Quorrel::FxPool> FxPool;
  Platform::Ref<Platform::ObjectPool> ScoreTextPool;
  std::string TopLineTemplate;
  Platform::Ref<Quorrel::GameUi> GameUi;
  Platform::Ref<Quorrel::LevelGoalsWidget> LevelGoalsWidget;
  Platform::Ref<Quorrel::PlayerBubbles> PlayerBubbles;
  std::string LevelCompletedAnimationTemplate;
  Platform::Ref<Platform::RectTransform> TopBar;  // the header; the board's top row stays below it
  // A level file played in place of the map's levels (--level-file); its Number is the level's.
  std::shared_ptr<const LevelInfo> LevelFileRecord;
  // The tutorials; a restart drops one in progress.
  Platform::Ref<Quorrel::RayGuide> rayGuide;
  Platform::Ref<Quorrel::OperateGuide> operateGuide;
  bool TutorialsEnabled = true;  // off for the level-tuning bot

  // --- State ---
  Platform::Ref<Platform::GameObject> levelCompletedAnimation;
  bool isInputLocked = true;
  bool SettingButtonEnable = false;
  float tileWidth = 0;
  float tileHeight = 0;
  float totalWidth = 0;
  float totalHeight = 0;
  std::unique_ptr<Quorrel::Level> level;  // null until a level record was built
  LevelInfo levelInfo;
  TilePositions tilePositions;
  Platform::Ref<InGameBoostersWidget> inGameBoostersWidget;
  Platform::Ref<Platform::GameObject> topLine;
  Platform::Ref<Platform::GameObject> bottomLine;
  bool isOpenNoBubblesPopup = false;
  bool isShowingGuideMask = false;
  Platform::Vector3 screenWidth;
  // Why the last InitializeLevel built no board; empty when it built one.
  std::string loadError;

  const Quorrel::Level* Level() const { return level.get(); }
  bool HasLevel() const { return level != nullptr; }

  // --- Level set-up ---
  void InitializeLevel() override;
  bool LoadLevel(int32_t levelNum);
  int32_t GetPeriodLevelIndex(int32_t levelNumber) const { return PeriodLevelIndex(GameConfig, levelNumber); }
  // Levels past the configured total cycle through the loop range of definitions.
  static int32_t PeriodLevelIndex(const GameConfiguration& config, int32_t levelNumber);
  void CreateLevel();
  void DrawOrMoveTopLine();
  void drawBottomLine();
  float GetTopRowHeight() const;
  // World y of row 0 when the board rests at the top: the 87% line, or lower where the header
  // reaches below it (screens wider than a phone's), so the top row and its line stay in view.
  float TopAnchorY() const;
  // The level the player chose: the level file's number, else "last_selected_level" (absent,
  // 0 or negative: level 1).
  int32_t SelectedLevel() const;
  // The level a popup of `parent` reports: its level in play (a level file's own Number), or the
  // stored "last_selected_level" when the popup sits on another screen.
  static int32_t LevelNumberFor(const BaseScreen* parent);
  // The highest map level below `levelNumber` whose record loads; 0 when none does.
  int32_t LastLoadableLevelBefore(int32_t levelNumber) const;
  // Whether this level run may show its tutorial: never for a daily level.
  bool ShowsTutorials() const;
  void OnGameRestarted() override;
  void OnGameContinued() override;

  // --- Input ---
  bool IsInputLocked() const override { return isInputLocked; }
  void LockInput() override;
  void UnlockInput() override;
  bool CanPlayerShoot() const override;
  bool HasOpenPopup() const override { return BaseScreen::HasOpenPopup(); }
  void SetSettingButtonEnable(bool enable) override { SettingButtonEnable = enable; }

  // --- Landing shake ---
  void MoveNeighbours(Bubble& shotColorBubble, int row, float strength) override;
  Platform::Sequence ShakeBubble(Bubble& bubble, Platform::Vector3 offsetDir, float strength) override;

  // --- Popups ---
  void OpenWinPopupAsync() override;
  void OpenLosePopupAsync() override;
  void OpenOutOfBubblesPopupAsync() override;
  void OpenWinPopup();
  void OpenLosePopup();
  void OpenOutOfBubblesPopup();
  void OpenCoinsPopup();
  void OnPauseButtonPressed();
  void OpenLevelCompletedAnimation() override;
  void CloseLevelCompletedAnimation() override;
  // Loads a bought booster (types 0 to 3) into the launcher; false when nothing was loaded.
  bool ApplyBooster(int32_t boosterBubbleType);
  void OpenPopup(const std::string& path, std::function<void(Platform::GameObject&)> onOpened) override;
  using BaseScreen::OpenPopup;

  // Set once the delayed request of each end-of-level popup has been sent to the stack, so a
  // headless run knows the request went out even where no template is registered.
  bool winPopupRequested = false;
  bool losePopupRequested = false;
  bool outOfBubblesPopupRequested = false;

  // --- ShootingScreen parts ---
  Quorrel::GameLogic* GetGameLogic() const override { return GameLogic.Get(); }
  Quorrel::PlayerBubbles* GetPlayerBubbles() const override { return PlayerBubbles.Get(); }
  Quorrel::FxPool* GetFxPool() const override { return FxPool.Get(); }
  bool ScrollLock() const override;
  void HiddenEnergyUI(std::function<void()> action) override;
  void ShowEnergyUI() override;
  void SetShowingGuideMask(bool showing) override { isShowingGuideMask = showing; }

 protected:
  void Start() override;
  // During play the back key pauses, as the pause button does (and is refused where it is).
  void OnBackWithoutPopup() override { OnPauseButtonPressed(); }

 private:
  // Where the alert about a level that cannot load leads when it closes.
  enum class LoadErrorWayOn { ToTheMap, LeaveDaily, Quit };
  static constexpr float kLoadErrorFadeSeconds = 1.0f;

  void measureBubble();
  void showLoadError(const std::string& message, LoadErrorWayOn wayOn);
  void goOnAfterLoadError(LoadErrorWayOn wayOn);
  Platform::Routine openWinPopupAfterDelay();
  Platform::Routine openLosePopupAfterDelay();
  Platform::Routine openOutOfBubblesPopupAfterDelay();
  std::shared_ptr<LevelInfo> loadRecord(int32_t levelNum);
};

}  // namespace Quorrel
