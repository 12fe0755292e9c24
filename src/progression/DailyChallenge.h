#pragma once
// DailyChallenge: the daily challenge button on the level map. Once a day the player may play
// the level of today's day of the month in daily mode (AndroidHandle::isDailyLevel); a day that
// was won refuses a second go with a message. The button's object carries the screen transition
// to the game scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel {

class BaseScreen;

class DailyChallenge : public Platform::Component {
 public:
  static constexpr const char* kComeBackTomorrow = "come back tomorrow!";

  Platform::Ref<BaseScreen> gameScreen;  // the screen the refusal opens from; set when built

  // Today's day key is WinPopup::DailyKey: the win stores 1 there.
  void ButtonOnPress();

 private:
  void Alert(std::string text);
};

}  // namespace Quorrel
