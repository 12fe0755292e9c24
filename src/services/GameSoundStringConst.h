/*
 * Holds the sound names as compile-time constants, so a misspelt constant fails to build where a
 * misspelt literal would not. The effects are also gathered in one array, which lets a loader go
 * through them without naming each.
 */
#pragma once
// GameSoundStringConst: the names of the game's sound effects (each is also the clip's file name,
// sounds/<name>.wav) and of the music track.
#include <array>
#include <string_view>

namespace Quorrel {

struct GameSoundStringConst {
  static constexpr const char* Shoot = "Shoot";
  static constexpr const char* Button = "Button";
  static constexpr const char* Bubble = "Bubble";
  static constexpr const char* Explode = "Explode";
  static constexpr const char* Bomb = "Bomb";
  static constexpr const char* BombHorizontal = "BombHorizontal";
  static constexpr const char* ColorBomb = "ColorBomb";
  static constexpr const char* EnergyBomb = "EnergyBomb";
  static constexpr const char* RocketLaunch = "RocketLaunch";
  static constexpr const char* Energy = "Energy";
  static constexpr const char* Stone = "Stone";
  static constexpr const char* Void = "Void";
  static constexpr const char* Ice = "Ice";
  static constexpr const char* Cloud = "Cloud";
  static constexpr const char* Random = "Random";
  static constexpr const char* WindMill = "WindMill";
  static constexpr const char* FallStrike = "FallStrike";
  static constexpr const char* ObtainStar = "ObtainStar";
  static constexpr const char* StarProgressBar = "StarProgressBar";
  static constexpr const char* ReachedGoal = "ReachedGoal";
  static constexpr const char* Fireworks = "Fireworks";
  static constexpr const char* CoinsPopButton = "CoinsPopButton";

  // Kept out of Effects, so code that walks that array does not pick up the music track.
  static constexpr const char* Music = "music";

  // A new effect needs its constant, an entry here and a higher count. Too many entries for the
  // count fail to compile, but too few leave empty names at the end without any error.
  static constexpr std::array<std::string_view, 22> Effects = {
      Shoot, Button,     Bubble,     Explode,    Bomb,       BombHorizontal, ColorBomb,       EnergyBomb,
      RocketLaunch, Energy, Stone,   Void,       Ice,        Cloud,          Random,          WindMill,
      FallStrike, ObtainStar, StarProgressBar, ReachedGoal, Fireworks,  CoinsPopButton};
};

}  // namespace Quorrel
