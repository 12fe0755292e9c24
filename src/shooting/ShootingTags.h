#pragma once
// Names the shooting code shares with the scene: object tags, physics layers and the screen
// object the flying shots look up.
namespace Quorrel::ShootingTags {

inline constexpr const char* LauncherBubble = "ShootBubble";  // launcher and flying bubbles
inline constexpr const char* BoardBubble = "NotShootBubble";
inline constexpr const char* TopLine = "TopLine";              // the board's top boundary
inline constexpr const char* WallLayer = "Wall";
inline constexpr const char* BubbleLayer = "Bubble";
inline constexpr const char* GameScreenObject = "GameScreen";

}  // namespace Quorrel::ShootingTags
