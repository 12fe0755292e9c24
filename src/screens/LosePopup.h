#pragma once
// LosePopup ("Popups/LosePopup"): the final score and a consolation of coins, then replay or
// home, each followed by an advert.
#include "screens/EndGamePopup.h"

namespace Quorrel {

class LosePopup : public EndGamePopup {
 public:
  void OnReplayButtonPressed() override;
  void OnCloseButtonPressed() override;

 protected:
  void Start() override;
};

}  // namespace Quorrel
