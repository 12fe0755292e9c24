#pragma once
// The names the scene manager knows the game's scenes by: every layer that loads, registers or
// fades to a scene names it from here.
namespace Quorrel {

inline constexpr const char* kGameSceneName = "GameScene";
inline constexpr const char* kGallerySceneName = "GalleryScene";

}  // namespace Quorrel
