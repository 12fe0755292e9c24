#pragma once
// FirebaseConstants: the numeric codes analytics events carry.

namespace Quorrel {

struct FirebaseConstants {
  // round_start "retryfrom": where a retry came from (0 when the start is not a retry).
  static constexpr int retryFromLose = 1;
  static constexpr int retryFromWin = 2;
  static constexpr int retryFromSetting = 3;

  // boosters_use "type".
  static constexpr int propsEnergyBomb = 1;
  static constexpr int propsRocketBomb = 2;
  static constexpr int propsLightning = 3;       // a horizontal bomb bubble on the board, set off by a shot
  static constexpr int propsHorizontalBomb = 4;  // the horizontal-bomb booster
  static constexpr int propsRainbow = 5;

  // round_buybubblestate "state".
  static constexpr int buySuccess = 1;
  static constexpr int buyFailure = 0;
};

}  // namespace Quorrel
