#pragma once
// A headless in-level scene for the shooting code: a board built from a level record the way the
// game screen builds it (camera fitted to the board width, row 0 on the 87 % line), side walls
// and the top line, the launcher UI (slots, swap ring, orbs, top bar) on a canvas, the aim line,
// and the real GameLogic, BubbleFactory, pools, PlayerBubbles, Shooter and InputDetector wired
// together. A stand-in screen plays the parts of GameScreen and GameScroll that the rules and the
// launcher call (input lock, popups, the energy UI, unlocking after a shot).
//
//   ShootingHarness h(ShootingHarness::ParseLevel(kFixtureJson));
//   auto shot = h.Fire(h.AimPointAtAngle(70));   // press, drag, release as a finger would
//   EXPECT_EQ(shot.landed, shot.predicted);
//
// Bubbles are one world unit wide; the window is the portrait 540 × 1170 default.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameLogic.h"
#include "board/GameLogicCollaborators.h"
#include "board/LevelInfo.h"
#include "board/LevelUtils.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"
#include "shooting/ShootingCollaborators.h"
#include "support/World.h"

namespace Quorrel::Platform {
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Text;
class GameObject;
class RectTransform;
}  // namespace Quorrel::Platform

namespace Quorrel {
class BubbleFactory;
class BubblePool;
class Energy;
class FxPool;
class GameLogic;
class InputDetector;
class Level;
class PlayerBubbles;
class Shooter;
class SwapBubble;
}  // namespace Quorrel

namespace Quorrel::Testing {

// The purchase popup the launcher opens for an empty orb: records how it was set up; Close runs
// the close listeners and takes it off the screen's stack.
class TestPurchasePopup : public Platform::Component, public BoosterPurchasePopup {
 public:
  std::optional<PurchasableBoosterBubbleType> initializedFor;
  std::vector<std::function<void()>> closeListeners;

  void Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton* button) override {
    initializedFor = bubbleType;
  }
  void AddCloseListener(std::function<void()> listener) override { closeListeners.push_back(std::move(listener)); }
  void Close();
};

// GameScreen and GameScroll as far as the shooting code and the rules reach them.
class TestScreen : public Platform::Component, public ShootingScreen, public GameLogicScreen, public GameLogicScroll {
 public:
  Platform::Ref<Quorrel::GameLogic> logic;
  Platform::Ref<Quorrel::PlayerBubbles> launcher;
  Platform::Ref<Quorrel::FxPool> fx;

  bool inputLocked = true;
  bool scrollLock = false;
  bool levelCompletedShown = false;
  int levelCompletedClosed = 0;
  int winPopups = 0, losePopups = 0, outOfBubblesPopups = 0;
  std::vector<std::string> openedPopups;          // every OpenPopup path, in order
  std::vector<Platform::Ref<Platform::GameObject>> popups;  // the stack
  bool energyUiHidden = false;
  std::function<void()> cancelAction;              // bound by HiddenEnergyUI
  int unlocks = 0;
  bool guideMaskShown = false;

  // The cancel button of the game UI: shows the controls again and runs the bound action.
  void PressCancelButton();

  // ShootingScreen
  bool IsInputLocked() const override { return inputLocked; }
  void LockInput() override { inputLocked = true; }
  void UnlockInput() override;
  bool CanPlayerShoot() const override;
  bool HasOpenPopup() const override;
  void CloseLevelCompletedAnimation() override { ++levelCompletedClosed; }
  void OpenPopup(const std::string& path, std::function<void(Platform::GameObject&)> onOpened) override;
  Quorrel::GameLogic* GetGameLogic() const override { return logic.Get(); }
  Quorrel::PlayerBubbles* GetPlayerBubbles() const override { return launcher.Get(); }
  Quorrel::FxPool* GetFxPool() const override { return fx.Get(); }
  bool ScrollLock() const override { return scrollLock; }
  void HiddenEnergyUI(std::function<void()> action) override;
  void ShowEnergyUI() override;
  void SetShowingGuideMask(bool showing) override { guideMaskShown = showing; }

  // GameLogicScreen
  void SetSettingButtonEnable(bool enable) override {}
  void MoveNeighbours(Bubble& shotColorBubble, int row, float strength) override {}
  Platform::Sequence ShakeBubble(Bubble& bubble, Platform::Vector3 offsetDir, float strength) override { return {}; }
  void OpenWinPopupAsync() override { ++winPopups; }
  void OpenLosePopupAsync() override { ++losePopups; }
  void OpenOutOfBubblesPopupAsync() override { ++outOfBubblesPopups; }
  void OpenLevelCompletedAnimation() override { levelCompletedShown = true; }
  void OnGameRestarted() override {}
  void InitializeLevel() override {}
  void OnGameContinued() override { UnlockInput(); }

  // GameLogicScroll: the board stays where it is; input unlocks and the launcher colours refresh,
  // as after a scroll that had nothing to move.
  void PerformScroll() override;
  void PerformScrollToTop() override {}
};

struct ShootingHarnessOptions {
  uint64_t seed = 1;
  float topBarHeight = 200;  // reference-layout units of the 1920-high layout
  int scrolledRows = 0;      // the board stands this many rows higher (its top rows under the bar)
  int energyStock = 3;       // stored booster counts at set-up
  int rocketStock = 3;
};

class ShootingHarness {
 public:
  using EmptyTileInfo = LevelUtils::EmptyTileInfo;
  using Slot = LevelUtils::Slot;

  // A level record from level-file JSON; fails the test when the text is refused.
  static std::shared_ptr<LevelInfo> ParseLevel(std::string_view json);

  explicit ShootingHarness(std::shared_ptr<LevelInfo> levelInfo, ShootingHarnessOptions options = {});
  ~ShootingHarness();
  ShootingHarness(const ShootingHarness&) = delete;
  ShootingHarness& operator=(const ShootingHarness&) = delete;

  World& world() { return *world_; }
  Quorrel::Level& level() { return *level_; }
  LevelInfo& levelInfo() { return *levelInfo_; }
  Quorrel::GameLogic& logic() { return *logic_; }
  Quorrel::Shooter& shooter() { return *shooter_; }
  Quorrel::PlayerBubbles& launcher() { return *launcher_; }
  Quorrel::InputDetector& detector() { return *detector_; }
  Quorrel::BubbleFactory& factory() { return *factory_; }
  Quorrel::BubblePool& bubblePool() { return *bubblePool_; }
  Quorrel::SwapBubble& swapBubble() { return *swapBubble_; }
  Quorrel::Energy& energyOrb() { return *energyOrb_; }
  Quorrel::Energy& rocketOrb() { return *rocketOrb_; }
  TestScreen& screen() { return *screen_; }
  Platform::Camera& camera() { return *camera_; }
  Platform::GameObject& swapIcon() { return *swapIcon_; }
  const GameLogic::TilePositions& tilePositions() const { return tilePositions_; }

  // World points of the screen and the board.
  Platform::Vector2 SlotPosition(int row, int column) const;
  Platform::Vector3 LauncherPosition() const;
  float ScreenLeft() const;
  float ScreenRight() const;
  // World y of the top bar's lower edge, where the path reflects downward.
  float TopBarY() const;
  float TopLineY() const;
  // The world point `distance` units from the launcher at `degrees` from the +x axis.
  Platform::Vector2 AimPointAtAngle(float degrees, float distance = 8) const;
  Platform::Vector2 ToScreen(Platform::Vector2 world) const;

  // Steps until a bubble is loaded, input is unlocked and no refill or swap runs.
  bool WaitUntilReady(float maxSeconds = 10);

  // Finger 0, as the phone sends it: each steps one frame (two for Aim: press, then drag).
  void Press(Platform::Vector2 world);
  void MoveTo(Platform::Vector2 world);
  void Release();
  void Tap(Platform::Vector2 world);
  void Aim(Platform::Vector2 world);

  struct Shot {
    std::optional<EmptyTileInfo> predicted;  // the aim's landing slot when released
    std::vector<Platform::Vector3> path;     // the aim line's points when released
    std::optional<Slot> landed;              // where the rules placed it; none if it never landed
    bool fired = false;                      // the launcher let it go
  };
  // Aims at `world`, releases, and steps until the shot has been placed on the board (or has
  // gone); then waits until the launcher is ready again.
  Shot Fire(Platform::Vector2 world, float maxSeconds = 5);

 private:
  void BuildUi(const ShootingHarnessOptions& options);
  void BuildBoard(int scrolledRows);
  void BuildBounds();
  Platform::GameObject& UiObject(const std::string& name, Platform::Transform* parent, Platform::Vector2 anchor,
                                 Platform::Vector2 position, Platform::Vector2 size, bool image);
  // A picture that takes no hits, centred in its parent.
  Platform::Image& Decoration(const std::string& name, Platform::Transform* parent, Platform::Vector2 position,
                              Platform::Vector2 size);
  Energy& BuildOrb(const std::string& name, Platform::Vector2 position);

  std::unique_ptr<World> world_;
  std::shared_ptr<LevelInfo> levelInfo_;
  std::unique_ptr<Quorrel::Level> level_;
  GameLogic::TilePositions tilePositions_;
  float tileSize_ = 1.0f;

  Platform::Camera* camera_ = nullptr;
  Platform::Canvas* canvas_ = nullptr;
  TestScreen* screen_ = nullptr;
  Quorrel::GameLogic* logic_ = nullptr;
  Quorrel::BubbleFactory* factory_ = nullptr;
  Quorrel::BubblePool* bubblePool_ = nullptr;
  Quorrel::FxPool* fxPool_ = nullptr;
  Quorrel::Shooter* shooter_ = nullptr;
  Quorrel::PlayerBubbles* launcher_ = nullptr;
  Quorrel::InputDetector* detector_ = nullptr;
  Quorrel::SwapBubble* swapBubble_ = nullptr;
  Quorrel::Energy* energyOrb_ = nullptr;
  Quorrel::Energy* rocketOrb_ = nullptr;
  Platform::GameObject* swapIcon_ = nullptr;
  Platform::GameObject* topLine_ = nullptr;
  Platform::RectTransform* primaryPivot_ = nullptr;
  Platform::RectTransform* launcherSecondaryPivot_ = nullptr;
  Platform::Text* launcherLabel_ = nullptr;
  Platform::Image* topBarImage_ = nullptr;
  Platform::CanvasGroup* topBarGroup_ = nullptr;
  float pivotY_ = 0;  // world y of the board's bottom anchor line
  Platform::Vector2 pointer_;
};

}  // namespace Quorrel::Testing
