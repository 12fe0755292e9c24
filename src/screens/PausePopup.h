#pragma once
// PausePopup: "Popups/PausePopup", opened by the game screen's pause button while input is
// locked. It switches sound effects and vibration, and restarts or quits the level after a
// confirmation. A tap on the dimmed area around it (PopupMaskClickEvent) continues the game.
#include <cstdint>

#include "platform/core/Ref.h"
#include "screens/Popup.h"
#include "services/EventManager.h"
#include "services/Events.h"

namespace Quorrel {

class AnimatedButton;
class ScreenTransition;

class PausePopup : public Popup, public IEventListener<PopupMaskClickEvent> {
 public:
  static constexpr const char* kRestartQuestion = "Do you really want to restart the game?";
  static constexpr const char* kQuitQuestion = "Do you really want to quit the game?";

  Platform::Ref<AnimatedButton> soundButton;    // each carries a SpriteSwapper on its picture
  Platform::Ref<AnimatedButton> vibrateButton;
  GameEventType gameEventType = GameEventType::GameRestart;
  int32_t vibrateState = 0;
  int32_t NumLevel = 0;
  Platform::Ref<ScreenTransition> transition;  // the fade to the level map, set by the template

  void OnContinueButtonPressed();
  void OnRestartButtonPressed();
  void OnQuitButtonPressed();
  void OnSoundButtonPressed();
  void OnVibrationButtonPressed();
  void DoRestart();
  void DoGameOver();
  void setVibrateSprite(int32_t state);

  void HandleEvent(PopupMaskClickEvent evt) override;
  // Takes the popup off, and the level under it moves on from where it stood.
  void Close() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void confirm(const char* question, GameEventType onAccept);
  // A paused game does not move: the level stands still while this popup is open.
  void PauseLevel(bool paused);
  bool subscribed_ = false;
};

}  // namespace Quorrel
