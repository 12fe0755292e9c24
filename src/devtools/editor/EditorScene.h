#pragma once
// The level editor's scene (`quorrel --edit FILE`), built in code: the board on the left under a
// bar of commands, the level's fields on the right, the palette strip and the checks below.
//
// In edit mode the editor stands where the level map stands: it is registered under the map's
// name as well, so the in-level scene's home, quit and load-error ways lead back to it after a
// play-test.
#include <memory>

namespace Quorrel::Platform {
class SceneManager;
class Engine;
}  // namespace Quorrel::Platform

namespace Quorrel {

struct EditorSession;

inline constexpr const char* kEditorSceneName = "EditorScene";

// Registers the editor scene (under kEditorSceneName and the map's name) on `engine`, and has
// the window's close button ask the editor first.
void RegisterEditorScenes(Platform::Engine& engine, std::shared_ptr<EditorSession> session);

// Registers the in-level scene for a play-test of the session's level as it stands now, with the
// way back to the editor added to it. The scene manager loads it by its usual name.
void RegisterPlaytestScene(Platform::SceneManager& scenes, std::shared_ptr<EditorSession> session);

}  // namespace Quorrel
