#pragma once
// ShotTemplates: the pooled launcher colour bubble, special and bought-booster shots, built in
// code and registered by path, laid out like every bubble (collider on layer "Bubble", child 0
// the picture):
//   "Bubbles/Shoot/Color"   the launcher colour bubble (BubbleTemplates::ShootColorBubblePath)
//   "Bubbles/Shoot/Energy"  the energy ball; its picture has the child "trailing"
//   "Bubbles/Shoot/Rocket"  the rocket; child 0 "Sprite" (turned to the aim) holds the trail
//   "Bubbles/Shoot/Purchasable/<n>"  the bought booster of PurchasableBoosterBubbleType n, as
//       the board's pool list asks for it: 0 and 1 the bought bomb (with the energy ball's and
//       the rocket's picture), 2 the line bomb, 3 the rainbow
// and the shake controllers the launcher gives a loaded special: "Anim/EnergyBubble/Shake",
// "Anim/RocketBubble/Shake". Call Register once the engine exists, with the board's templates.
#include <string>

#include "board/LevelInfo.h"

namespace Quorrel {

struct ShotTemplates {
  static constexpr const char* EnergyBubblePath = "Bubbles/Shoot/Energy";
  static constexpr const char* RocketBubblePath = "Bubbles/Shoot/Rocket";
  static std::string PurchasableBoosterPath(PurchasableBoosterBubbleType type);

  static void Register();
};

}  // namespace Quorrel
