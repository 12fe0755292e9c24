#pragma once
// PlayPopupTemplates: the in-level popups "Popups/OutOfBubblesPopup", "Popups/BuyBoostersPopup"
// and "Popups/PausePopup", in the look of the message popups.
namespace Quorrel {

class PlayPopupTemplates {
 public:
  static constexpr const char* kOutOfBubblesPopup = "Popups/OutOfBubblesPopup";
  static constexpr const char* kBuyBoostersPopup = "Popups/BuyBoostersPopup";
  static constexpr const char* kPausePopup = "Popups/PausePopup";
  static constexpr float kQuitFadeSeconds = 1.0f;

  // Registers the three with the current engine.
  static void Register();
};

}  // namespace Quorrel
