#pragma once
// The in-level scene ("GameScene"), built in code: camera and backdrop, pools, the rules, the
// launcher and its controls, side walls, the top bar with the score and goals, booster buttons,
// the cancel button, and the templates of the boundary line, the goal counters, the floating
// score labels, the level-completed banner and the level-start popups.
#include <memory>
#include <optional>
#include <string>

#include "board/LevelInfo.h"
#include "services/SceneNames.h"

namespace Quorrel::Platform {
class SceneManager;
}

namespace Quorrel {

class GameScreen;

struct GameSceneOptions {
  // Played instead of the map's level (--level-file); null plays "last_selected_level".
  std::shared_ptr<const LevelInfo> levelFile;
  // The tutorials of levels 1-4 and 8; the level-tuning bot plays without them.
  bool tutorials = true;
};

// Registers "GameScene" with the scene manager; each load builds a fresh scene.
void RegisterGameScene(Platform::SceneManager& scenes, GameSceneOptions options = {});
// Builds the in-level scene into the active scene: what the registered builder runs, for a tool
// that adds its own objects to the same scene (the level editor's way back).
void BuildGameScene(const GameSceneOptions& options);
// For the app's window mode: the scene options for --level-file FILE (loaded now) or, without
// one, for --level N (stored as "last_selected_level", as the map's play button does). Nullopt,
// with `error` naming the file and the reason, when the file cannot be loaded.
std::optional<GameSceneOptions> GameSceneOptionsFor(const std::string& levelFile, std::optional<int> level,
                                                    std::string& error);
// Registers the templates the scene uses (done by every scene build as well).
void RegisterGameSceneTemplates();
// The screen of the active in-level scene, or null.
GameScreen* FindGameScreen();

}  // namespace Quorrel
