#pragma once
// What the rules controller asks of the components around it: the in-level screen, the board
// scroller, the launcher, the aiming controller and the score display. Each is a small interface
// that the named component implements, with the member names that component has; GameLogic keeps
// a Collaborator<I> for each and skips every call whose collaborator is not set or has been
// destroyed. The rules therefore run, and are tested, with none of them present: a headless test
// sets only the ones it watches.
//
// Headless meaning of an absent collaborator, where it decides something:
//  - no launcher: no shots are left and no bubble is loaded (a cleared board ends the level at
//    once; a board with coloured bubbles left is out of shots);
//  - no aiming controller: there is no predicted landing slot to fall back on;
//  - no screen: no landing shake, so board scrolling re-evaluates as soon as the bubble lands.
#include <cstdint>
#include <optional>
#include <type_traits>

#include "board/LevelUtils.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

namespace Quorrel {

class Bubble;

// The in-level screen (GameScreen).
class GameLogicScreen {
 public:
  virtual void LockInput() = 0;
  // Leaves input locked while a booster chain or a clone chain runs.
  virtual void UnlockInput() = 0;
  // The pause button; the rules switch it off once the level is over or out of shots.
  virtual void SetSettingButtonEnable(bool enable) = 0;
  // Landing ripple: nudges the bubbles of `row` next to the landed bubble.
  virtual void MoveNeighbours(Bubble& shotColorBubble, int row, float strength) = 0;
  // Shakes one bubble (and its cover) along `offsetDir`; the returned sequence is the one whose
  // end the rules wait for.
  virtual Platform::Sequence ShakeBubble(Bubble& bubble, Platform::Vector3 offsetDir, float strength) = 0;
  // Each starts the screen's own timed routine that opens the popup.
  virtual void OpenWinPopupAsync() = 0;
  virtual void OpenLosePopupAsync() = 0;
  virtual void OpenOutOfBubblesPopupAsync() = 0;
  virtual void OpenLevelCompletedAnimation() = 0;
  // Restart in place: clears the board, then builds the level again.
  virtual void OnGameRestarted() = 0;
  virtual void InitializeLevel() = 0;
  // Extra shots were granted.
  virtual void OnGameContinued() = 0;

 protected:
  ~GameLogicScreen() = default;
};

// The board scroller (GameScroll).
class GameLogicScroll {
 public:
  // Re-evaluates the board's height after a shot.
  virtual void PerformScroll() = 0;
  // The opening pan.
  virtual void PerformScrollToTop() = 0;

 protected:
  ~GameLogicScroll() = default;
};

// The launcher queue (PlayerBubbles).
class GameLogicLauncher {
 public:
  virtual int32_t NumBubblesLeft() const = 0;
  // A primary bubble is loaded.
  virtual bool HasBubblesLeftToShoot() const = 0;
  // Direction of the last straight shot.
  virtual Platform::Vector3 LastShotDir() const = 0;
  // Where falling bubbles fly to: the energy orb.
  virtual Platform::Vector3 getEnergyPosition() const = 0;
  // The level ended: the energy-orb particles stop.
  virtual void OnGameEnded() = 0;
  // Turns every remaining shot into bonus points, then ends the level through the rules.
  virtual void PlayEndOfGameSequence() = 0;
  // Refills the shots after a continue (advert or coins).
  virtual void OnGameContinued(bool isAd) = 0;
  // A special or bought booster shot has done its work.
  virtual void OnSpecialBubbleShot() = 0;
  // Replaces queued bubbles whose colour has left the board.
  virtual void changePriSecBubbleIfNeeded() = 0;

 protected:
  ~GameLogicLauncher() = default;
};

// The aiming controller (Shooter).
class GameLogicAim {
 public:
  // The last entry of the predicted landing slots of the current aim; none when the list is empty.
  virtual std::optional<LevelUtils::EmptyTileInfo> PredictedLandingSlot() const = 0;

 protected:
  ~GameLogicAim() = default;
};

// The score display (GameUi).
class GameLogicScoreDisplay {
 public:
  virtual void UpdateScore(int32_t score) = 0;

 protected:
  ~GameLogicScoreDisplay() = default;
};

// A collaborator held across frames: alive through a Ref to the component that implements `I`,
// called through the interface. Reads as null once the component is destroyed.
template <class I>
class Collaborator {
 public:
  Collaborator() = default;
  template <class T>
  Collaborator(T* component) {  // NOLINT: set from the component itself
    Set(component);
  }

  template <class T>
  void Set(T* component) {
    static_assert(std::is_base_of_v<Platform::Object, T> && std::is_base_of_v<I, T>,
                  "a collaborator is a component implementing the interface");
    life_.Reset(component);
    iface_ = component;
  }
  void Reset() {
    life_.Reset();
    iface_ = nullptr;
  }

  I* Get() const { return life_ ? iface_ : nullptr; }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Platform::Ref<Platform::Object> life_;
  I* iface_ = nullptr;
};

}  // namespace Quorrel
