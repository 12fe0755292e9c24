#pragma once
// Fixed tuning values of the rules and the in-level screen. Designer-tuned values live in
// GameConfiguration and the level files instead.
#include <limits>

#include "services/GameConfiguration.h"

namespace Quorrel::GameplayConstants {

// Board geometry: vertical distance between row centres = TileHeight × TileHeightMultiplier.
inline constexpr float TileHeightMultiplier = 0.865f;
inline constexpr float TileWidthMultiplier = 1.0f;
// Fractions of the screen's pixel height used as the board's vertical anchors.
inline constexpr float BottomPivotHeight = 0.46f;
inline constexpr float TopPivotHeight = 0.87f;
// Where falling bubbles are taken off the screen, as a fraction of the screen's pixel height.
inline constexpr float FallBottomMultipiler = 0.2f;

// Levels shipped with the game; LoadLevel refuses any number above it.
inline constexpr int InnerLevelCount = GameConfiguration::InnerLevelCount;
// Below this level number the launcher draws colours in the simple order.
inline constexpr int SimpleLevelLimit = 50;
// Levels at which the energy-ball and rocket boosters unlock.
inline constexpr int EnergyGuideLevelRequest = 4;
inline constexpr int RocketGuideLevelRequest = 8;

// A same-coloured group of this size or larger bursts.
inline constexpr int NumBubblesNeededForMatch = 3;

// Seconds.
inline constexpr float FloatingIslandsRemovalDelay = 0.04f;
inline constexpr float EndOfGameBubbleSequenceStartingDelay = 1.0f;
inline constexpr float WinPopupDelay = 0.5f;
inline constexpr float LevelScrollSpeed = 0.1f;
inline constexpr float LevelScrollTopDuring = 1.5f;

// Screen height (pixels from the bottom) of the top bar's lower edge. Written by the aiming
// controller when it measures the screen; read by the launcher's colour choice. Until it is
// measured no row counts as hidden behind the bar.
inline float TopBarMinPointY = std::numeric_limits<float>::max();

}  // namespace Quorrel::GameplayConstants
