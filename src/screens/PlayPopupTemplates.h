#pragma once
#include "services/GameStringConst.h"
// PlayPopupTemplates: the in-level popups "Popups/OutOfBubblesPopup", "Popups/BuyBoostersPopup"
// and "Popups/PausePopup", in the look of the message popups.
namespace Quorrel {

class PlayPopupTemplates {
 public:
  static constexpr const char* kOutOfBubblesPopup = GameStringConst::OutOfBubblesPopup;
  static constexpr const char* kBuyBoostersPopup = GameStringConst::BuyBoostersPopup;
  static constexpr const char* kPausePopup = GameStringConst::PausePopup;
  static constexpr float kQuitFadeSeconds = 1.0f;

  // Registers the three with the current engine.
  static void Register();
};

}  // namespace Quorrel
