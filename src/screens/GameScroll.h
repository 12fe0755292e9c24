#pragma once
// GameScroll: moves the whole board vertically. The board is built with row 0 on the top anchor
// (87 % of the screen height); the opening pan brings its bottom onto the bottom anchor (46 %),
// and after every shot that changes the lowest occupied row the board moves by whole rows so the
// lowest bubbles keep their height, until row 0 reaches the top anchor, where the board is pinned.
// The shared slot table and the stored "scrolled_height" move with the bubbles, so slot positions
// computed later match the screen.
//
// Every scroll request locks input at once and every path ends by unlocking it (directly, after
// the 0.1 s move, or through a tutorial).
#include <cstdint>
#include <vector>

#include "board/GameLogicCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {
class GameObject;
}

namespace Quorrel {

class GameScreen;
class Level;
class PlayerBubbles;

class GameScroll : public Platform::Component, public GameLogicScroll {
 public:
  using TilePositions = std::vector<std::vector<Platform::Vector2>>;

  // Seconds from a request to the per-shot decision, and to the opening pan.
  static constexpr float kScrollDecisionDelay = 0.5f;
  static constexpr float kScrollToTopDelay = 0.2f;
  // The top line stands this many bubble heights above row 0.
  static constexpr float kTopLineOffset = 0.6f;

  // --- Set in the scene ---
  Platform::Ref<Quorrel::GameScreen> gameScreen;
  Platform::Ref<Quorrel::PlayerBubbles> playerBubbles;

  // --- State ---
  int32_t prevLevelGround = -1;  // lowest occupied row at the last decision; -1 on an empty board
  bool isScrollDisabled = false;  // pinned to the top anchor
  Platform::RoutineHandle scrollRoutine;       // the pending per-shot decision
  Platform::RoutineHandle scrollToTopRoutine;  // the pending opening pan
  Level* level = nullptr;                      // owned by the screen; set by SetGameInfo
  float tileHeight = 0;
  TilePositions* tilePositions = nullptr;      // the screen's table, shared with the rules
  Platform::Ref<Platform::GameObject> topLine;
  bool ScrollLock = false;  // mirror of the pinned state, read by the aim
  Platform::Vector3 bottomPivotPos;
  Platform::Vector3 topPivotPos;

  void SetGameInfo(Level& lvl, float tileH, TilePositions& positions, Platform::GameObject* line);
  void Reset();
  void PerformScroll() override;
  void PerformScrollToTop() override;

  void ScrollToTop();
  void ScrollAllLevel();
  void UpdateScroll();
  void ScrollLevel(int rows, bool startAmin);
  void FixBubblePositions(float temptativePosY);
  Platform::Vector3 getHandStartPostion() const;

 private:
  Platform::Routine scrollAfterShot();
  Platform::Routine scrollToTopAfterPause();
  // The completion of the opening pan: tutorials of the first levels, else input is unlocked.
  void startOfPlay();
  void lockInput();
  void unlockInput();
  void refreshLauncherColors();
  void addToTable(float dy);
  void moveBubblesBy(float dy, float seconds);
};

}  // namespace Quorrel
