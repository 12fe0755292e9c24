#pragma once
// GameAssembly: the game put together the way a player meets it, in one place for the app, the
// tools that run a scene (the shot runner, the bot) and the tests, so that none of them runs a
// scene wired differently from the player's:
//  - every frame delivers the host's messages and the answers of finished network requests;
//  - the level map and the in-level scene are registered (each build carries its sound object
//    and the music);
//  - the first scene load is followed by the once-per-process start-up (GameConfig, the bridge
//    object), as on the phone; later loads find both alive.
#include <string>

#include "screens/GameSceneBuilder.h"

namespace Quorrel::Platform {
class Engine;
}

namespace Quorrel::GameAssembly {

// Once per engine, right after it is made: host messages and Http results, each frame.
void AttachFramePollers(Platform::Engine& engine);

// Registers the scenes the game runs on `engine`: the map ("LevelScene") and the in-level scene
// with `options` ("GameScene" plays the map's level, or the level file of the options).
void RegisterScenes(Platform::Engine& engine, const GameSceneOptions& options);

// Loads `scene` now; after the first load of the process the start-up runs. False when the
// scene is not registered.
bool LoadScene(Platform::Engine& engine, const std::string& scene);

}  // namespace Quorrel::GameAssembly
