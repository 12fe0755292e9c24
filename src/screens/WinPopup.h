#pragma once
// WinPopup ("Popups/WinPopup"): the earned stars, the final score, next level, home and replay.
// It keeps the star-box counter and today's win count, and while it is open tells the player
// when the device is offline (the check repeats every 2 s and never blocks a button).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/net/Http.h"
#include "platform/routine/Routine.h"
#include "screens/EndGamePopup.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class GameObject;
class Image;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class WinPopup : public EndGamePopup {
 public:
  static constexpr const char* kStarBoxKey = GameStringConst::StarBox;
  static constexpr const char* kLastOpenDateKey = GameStringConst::LastOpenDate;
  static constexpr const char* kLevelCountKeyPrefix = GameStringConst::LevelCountPrefix;
  static constexpr const char* kRateStateKeyPrefix = GameStringConst::RateStatePrefix;
  static constexpr int kDailyCoins = 50;
  // From this level on, next and home are followed by an advert.
  static constexpr int32_t kFirstAdvertLevel = 3;
  static constexpr float kNetworkRetrySeconds = 2.0f;

  // --- Set in the template ---
  Platform::Ref<Platform::Image> star1, star2, star3;
  Platform::Ref<Platform::GameObject> star1Particles, star2Particles, star3Particles;
  std::shared_ptr<Platform::Sprite> disabledStarSprite;
  Platform::Ref<Platform::GameObject> nextButton, homeButton, Gold, retryButton, netTip;
  // Between the centres of neighbouring buttons in the row.
  static constexpr float kButtonSpacing = 250;

  int32_t levelNum = 0;

  // "daily{y}-{m}-{d}" for today, plain decimals.
  static std::string DailyKey();

  void SetStars(int32_t stars, int32_t levelNumber) override;
  void OnNextButtonPressed();
  void OnNextButton2HomePressed();
  void OnReplayButtonPressed() override;
  void doNext();

 protected:
  void Start() override;
  void OnDestroy() override;
  bool IsWinPopup() const override { return true; }

 private:
  // Spreads the shown buttons of the row evenly about the panel's centre.
  void centreShownButtons();
  Platform::Routine checkNetwork();
  void showNetTip(bool show);

  Platform::RequestId pendingRequest = 0;
};

}  // namespace Quorrel
