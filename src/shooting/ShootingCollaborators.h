#pragma once
// What the launcher, the aiming controller and the flying shots ask of the in-level screen and
// of the booster purchase popup. The screen (GameScreen) implements ShootingScreen next to the
// rules' GameLogicScreen, forwarding to the parts it owns (rules controller, board scroller,
// game UI, effect pool); the purchase popup implements BoosterPurchasePopup.
#include <functional>
#include <string>

#include "board/LevelInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Quorrel {

class FxPool;
class GameLogic;
class InGameBoosterButton;
class PlayerBubbles;

class ShootingScreen {
 public:
  virtual bool IsInputLocked() const = 0;
  virtual void LockInput() = 0;
  // Leaves input locked while a booster chain or a clone chain runs.
  virtual void UnlockInput() = 0;
  // Shots left, input unlocked, the game started and no popup open.
  virtual bool CanPlayerShoot() const = 0;
  // The popup stack is not empty.
  virtual bool HasOpenPopup() const = 0;
  virtual void CloseLevelCompletedAnimation() = 0;
  // Opens the popup template at `path` ("Popups/BuyBoostersPopup"); `onOpened` receives the
  // popup's object once it exists, before its first frame.
  virtual void OpenPopup(const std::string& path, std::function<void(Platform::GameObject&)> onOpened) = 0;

  // The parts of the screen the shooting code reaches through it; null while absent.
  virtual Quorrel::GameLogic* GetGameLogic() const = 0;
  virtual Quorrel::PlayerBubbles* GetPlayerBubbles() const = 0;
  virtual Quorrel::FxPool* GetFxPool() const = 0;
  // The board scroller has pinned the board (the aim then leaves the top bar alone).
  virtual bool ScrollLock() const = 0;
  // Game UI: hides the booster controls and shows the cancel button, whose press shows the
  // controls again and runs `action`; ShowEnergyUI fades the controls back and hides the button.
  virtual void HiddenEnergyUI(std::function<void()> action) = 0;
  virtual void ShowEnergyUI() = 0;
  // A tutorial's darkening is up (the pause button is ignored meanwhile).
  virtual void SetShowingGuideMask(bool showing) = 0;

 protected:
  ~ShootingScreen() = default;
};

// The booster purchase popup as the launcher opens it for an empty orb.
class BoosterPurchasePopup {
 public:
  virtual void Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton* button) = 0;
  // Runs `listener` when the popup closes, whatever the outcome.
  virtual void AddCloseListener(std::function<void()> listener) = 0;

 protected:
  ~BoosterPurchasePopup() = default;
};

// The first component of a live object that implements `I`, or null.
template <class I>
I* FindImplementation(const Platform::GameObject* object) {
  return Platform::IsLive(object) ? object->GetComponent<I>() : nullptr;
}

}  // namespace Quorrel
