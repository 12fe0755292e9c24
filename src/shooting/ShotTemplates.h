#pragma once
// ShotTemplates: the pooled special shots, built in code and registered by path, laid out like
// every bubble (collider on layer "Bubble", child 0 the picture):
//   "Bubbles/Shoot/Energy"  the energy ball; its picture has the child "trailing"
//   "Bubbles/Shoot/Rocket"  the rocket; child 0 "Sprite" (turned to the aim) holds the trail
// and the shake controllers the launcher gives a loaded special: "Anim/EnergyBubble/Shake",
// "Anim/RocketBubble/Shake". Call Register once the engine exists, with the board's templates.
namespace Quorrel {

struct ShotTemplates {
  static constexpr const char* EnergyBubblePath = "Bubbles/Shoot/Energy";
  static constexpr const char* RocketBubblePath = "Bubbles/Shoot/Rocket";

  static void Register();
};

}  // namespace Quorrel
