/*
 * Holds the actions the win and lose popups share. Going home is left to the transition, while a
 * replay works on the game screen underneath and then closes the popup.
 */
#include "screens/EndGamePopup.h"

#include <string>

#include "board/GameLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTransition.h"
#include "services/AndroidHandle.h"
#include "services/FirebaseReport.h"
#include "services/SoundSystem.h"

namespace Quorrel {

using Platform::PlayerPrefs;

EndGamePopup::EndGamePopup() : ShowInterstitial(&AndroidHandle::showInterstitialAd) {}

void EndGamePopup::SetScore(int32_t score) {
  if (Platform::Text* label = scoreText.Get()) label->SetText(std::to_string(score));
}

void EndGamePopup::Start() {
  Popup::Start();
  if (PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey) == 1)
    if (Platform::AudioSource* source = jingle.Get()) source->Play();
}

// Null when the popup was opened over some other kind of screen.
GameScreen* EndGamePopup::parentGameScreen() const { return dynamic_cast<GameScreen*>(ParentScreen.Get()); }

void EndGamePopup::OnCloseButtonPressed() {
  if (ScreenTransition* fade = transition.Get()) fade->PerformTransition();
}

void EndGamePopup::OnReplayButtonPressed() {
  GameScreen* screen = parentGameScreen();
  // Without a game screen the press does nothing and the popup stays open.
  if (!screen) return;
  if (GameLogic* rules = screen->GameLogic.Get()) rules->RestartGame();
  FirebaseReport::reportGameStart(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey), "retry",
                                  IsWinPopup() ? 2 : 1);
  PlayerPrefs::SetString(kGameTypeKey, "retry");
  // Closing comes last, once the steps that use this popup are done.
  Close();
}

}  // namespace Quorrel
