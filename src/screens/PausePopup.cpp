/*
 * Holds the level still while the player changes sound or vibration, resumes, restarts or quits.
 * Start pauses the shared scene and brings the switch pictures in line with the stored settings;
 * Close lifts the pause. Continuing unlocks the game screen's input and closes at once, while
 * restart and quit go through confirm: a question, then an interstitial advert, then DoRestart or
 * DoGameOver. Those callbacks reach the popup through a Ref, so one that arrives after it is gone
 * does nothing.
 */
#include "screens/PausePopup.h"

#include <functional>
#include <string>

#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/AnimatedButton.h"
#include "screens/BaseScreen.h"
#include "screens/ConfirmationPopup.h"
#include "screens/EndGamePopup.h"
#include "screens/GameScreen.h"
#include "screens/PopupTemplates.h"
#include "screens/ScreenTransition.h"
#include "screens/SpriteSwapper.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/AndroidUnits.h"
#include "services/FirebaseReport.h"
#include "services/SoundPlayer.h"
#include "services/SoundSystem.h"

namespace Quorrel {

using namespace Platform;

namespace {

SpriteSwapper* SwapperOf(AnimatedButton* button) {
  return button ? button->GetComponentInChildren<SpriteSwapper>(true) : nullptr;
}

}  // namespace

void PausePopup::Start() {
  Popup::Start();
  PauseLevel(true);
  EventManager::RegisterListener<PopupMaskClickEvent>(this);
  subscribed_ = true;
  // The template starts the picture on its "on" sprite, so a stored 0 needs one flip; a missing
  // key counts as on.
  if (PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, 1) == 0)
    if (SpriteSwapper* swapper = SwapperOf(soundButton.Get())) swapper->SwapSprite();
  vibrateState = PlayerPrefs::GetInt(GameLogic::VibrationKey, 0);
  setVibrateSprite(vibrateState);
  NumLevel = GameScreen::LevelNumberFor(ParentScreen.Get());
}

void PausePopup::PauseLevel(bool paused) {
  // The level's objects share this popup's scene.
  if (IsAlive()) gameObject().scene().SetPaused(paused);
}

void PausePopup::Close() {
  // The pause is lifted first because Popup::Close may destroy the object at once, and PauseLevel
  // needs it alive to reach the scene.
  PauseLevel(false);
  Popup::Close();
}

void PausePopup::OnDestroy() {
  PauseLevel(false);
  // The flag is set in Start, so a popup destroyed before its Start does not unregister a listener
  // it never registered.
  if (subscribed_) EventManager::UnregisterListener<PopupMaskClickEvent>(this);
  subscribed_ = false;
}

void PausePopup::HandleEvent(PopupMaskClickEvent) { OnContinueButtonPressed(); }

void PausePopup::OnContinueButtonPressed() {
  // A tap on the mask arrives as an event, not through a button the canvas group can disable, so
  // this check keeps a leaving popup from unlocking input again.
  if (closing()) return;
  if (auto* screen = dynamic_cast<GameScreen*>(ParentScreen.Get())) screen->UnlockInput();
  Close();
}

void PausePopup::OnSoundButtonPressed() {
  const int32_t enabled = PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, 1);
  SoundPlayer::SetSoundEnabled(enabled == 0);
  PlayerPrefs::SetInt(SoundSystem::SoundEnabledKey, 1 - enabled);
}

void PausePopup::OnVibrationButtonPressed() {
  const int32_t state = (PlayerPrefs::GetInt(GameLogic::VibrationKey, 0) + 1) % 2;
  PlayerPrefs::SetInt(GameLogic::VibrationKey, state);
  vibrateState = state;
  setVibrateSprite(state);
  if (state == 1) AndroidUnits::Vibrate();
}

void PausePopup::setVibrateSprite(int32_t state) {
  if (SpriteSwapper* swapper = SwapperOf(vibrateButton.Get())) swapper->SetEnabled(state != 0);
}

void PausePopup::OnRestartButtonPressed() { confirm(kRestartQuestion, GameEventType::GameRestart); }

void PausePopup::OnQuitButtonPressed() { confirm(kQuitQuestion, GameEventType::ReturnLevelScreen); }

void PausePopup::confirm(const char* question, GameEventType onAccept) {
  BaseScreen* screen = ParentScreen.Get();
  if (!screen) return;
  Ref<PausePopup> self = this;
  // The question is captured as a bare pointer, so its text must outlive the confirmation; the two
  // class constants do.
  screen->OpenPopup<ConfirmationPopup>(
      PopupTemplates::kConfirmationPopup, [self, question, onAccept](ConfirmationPopup& confirmation) {
        Ref<ConfirmationPopup> asked = &confirmation;
        confirmation.SetInfo(question, [self, asked, onAccept] {
          PausePopup* popup = self.Get();
          if (!popup) return;
          popup->gameEventType = onAccept;
          if (ConfirmationPopup* c = asked.Get()) c->Close();
          if (onAccept == GameEventType::GameRestart) {
            AndroidHandle::showInterstitialAd(ADType::InterstitialForSettingRestart, [self] {
              if (PausePopup* p = self.Get()) p->DoRestart();
            });
          } else {
            AndroidHandle::showInterstitialAd(ADType::InterstitialForSettingHome, [self] {
              if (PausePopup* p = self.Get()) p->DoGameOver();
            });
          }
        });
      });
}

void PausePopup::DoRestart() {
  if (auto* screen = dynamic_cast<GameScreen*>(ParentScreen.Get())) {
    screen->UnlockInput();
    if (Quorrel::GameLogic* logic = screen->GameLogic.Get()) logic->RestartGame();
    // The abandoned run's end is reported before the retry's start, both under the level number
    // read in Start.
    FirebaseReport::reportGameEnd(false, NumLevel, 0, 0);
    FirebaseReport::reportGameStart(NumLevel, "retry", 3);
    PlayerPrefs::SetString(EndGamePopup::kGameTypeKey, "retry");
  }
  Close();
}

void PausePopup::DoGameOver() {
  FirebaseReport::reportGameEnd(false, NumLevel, 0, 0);
  // Nothing that leads off the level may wait on a paused object.
  PauseLevel(false);
  // The popup is not closed here: Close would destroy the root, which also carries this
  // transition, after 0.5 s, while the fade's Duration is 1 s.
  if (ScreenTransition* fade = transition.Get()) fade->PerformTransition();
}

}  // namespace Quorrel
