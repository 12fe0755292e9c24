#pragma once
// The level map scene ("LevelScene"), built in code: the camera, the landscape that scrolls with
// the list, the list of level rows, the top bar with the coin counter and the bottom bar with the
// quick-play button.
//
// The reward elements sit in rects found by name: in the top bar "LevelBoxSlot" and
// "StarBoxSlot" (left) hold the level and star boxes, in the bottom bar "DailyButtonSlot" (left
// of the quick-play button) holds the daily challenge and "RewardBoxSlot" (right of it) the
// online-time box. Each is a 170-unit square, its element's label underneath.
#include "screens/GameSceneBuilder.h"

namespace Quorrel::Platform {
class SceneManager;
}

namespace Quorrel {

class LevelScrollController;

inline constexpr const char* kLevelRowTemplate = "Map/LevelRow";
inline constexpr const char* kLevelBoxSlot = "LevelBoxSlot";
inline constexpr const char* kStarBoxSlot = "StarBoxSlot";
inline constexpr const char* kDailyButtonSlot = "DailyButtonSlot";
inline constexpr const char* kRewardBoxSlot = "RewardBoxSlot";

// Registers "LevelScene" with the scene manager; each load builds a fresh map.
void RegisterLevelScene(Platform::SceneManager& scenes);
// The game's two scenes, as the app plays them: the map and the in-level scene it leads to.
void RegisterPlayScenes(Platform::SceneManager& scenes, GameSceneOptions options = {});
// The list of the active map scene, or null.
LevelScrollController* FindLevelScrollController();

}  // namespace Quorrel
