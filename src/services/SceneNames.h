#pragma once
// The names the scene manager knows the game's scenes by: every layer that loads, registers or
// fades to a scene names it from here.
namespace Quorrel {

inline constexpr const char* kGameSceneName = "GameScene";
// The level map, where the game opens and where home and quit lead back to.
inline constexpr const char* kLevelSceneName = "LevelScene";
inline constexpr const char* kGallerySceneName = "GalleryScene";

}  // namespace Quorrel
