#pragma once
// EndGamePopup: what the win and lose popups share. It shows the final score, plays its jingle
// when sound is on, goes home through the popup's ScreenTransition and restarts the level in
// place. Adverts go through ShowInterstitial, which a test may point elsewhere.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Ref.h"
#include "screens/GameScreen.h"
#include "screens/Popup.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class AudioSource;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class ScreenTransition;

class EndGamePopup : public Popup, public EndGamePopupInfo {
 public:
  using InterstitialRequest = std::function<bool(std::string_view, const std::function<void()>&)>;

  static constexpr const char* kGameTypeKey = GameStringConst::GameType;

  // --- Set in the template ---
  GameConfiguration GameConfig;
  Platform::Ref<Platform::Text> scoreText;
  Platform::Ref<Platform::Text> goldText;
  Platform::Ref<Platform::AudioSource> jingle;
  Platform::Ref<ScreenTransition> transition;
  // Runs the follow-up and then asks the host for the advert (AndroidHandle by default).
  InterstitialRequest ShowInterstitial;

  EndGamePopup();

  void SetStars(int32_t, int32_t) override {}
  void SetScore(int32_t score) override;

  // Home: the fade to the level map scene.
  virtual void OnCloseButtonPressed();
  // Rebuilds the same level in place; only over a game screen.
  virtual void OnReplayButtonPressed();

 protected:
  void Start() override;
  virtual bool IsWinPopup() const { return false; }
  GameScreen* parentGameScreen() const;
};

}  // namespace Quorrel
