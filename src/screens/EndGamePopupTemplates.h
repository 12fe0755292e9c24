#pragma once
#include "services/GameStringConst.h"
// EndGamePopupTemplates: the win and lose popup templates ("Popups/WinPopup",
// "Popups/LosePopup"). Both carry their jingle and the fade home.
namespace Quorrel {

class EndGamePopupTemplates {
 public:
  static constexpr const char* kWinPopup = GameStringConst::WinPopup;
  static constexpr const char* kLosePopup = GameStringConst::LosePopup;
  // The sounds the popups play when they open.
  static constexpr const char* kWinJingle = "Fireworks";
  static constexpr const char* kLoseJingle = "Void";
  static constexpr float kHomeFadeSeconds = 1.0f;

  // Registers both templates with the current engine.
  static void Register();
};

}  // namespace Quorrel
