#pragma once
// GalleryScene: one screen that shows every picture of the sprite atlas with its name, and every
// kind of widget the game builds on — round and 9-slice buttons that count their taps, a
// scrolling list, an input field, linear and radial fills driven by looping tweens — plus world
// effects drawn over the UI: coloured spark bursts, twinkles and a textured aim line. It is the
// first thing to open after changing art or a widget (`quorrel --gallery`).
#include <string>
#include <string_view>

#include "services/SceneNames.h"

namespace Quorrel::Platform {
class SceneManager;
}

namespace Quorrel {

// The list cell that shows sprite `spriteName`: an object named "Sprite <name>" whose
// "Tile/Picture" descendant is an Image of the sprite and whose "Name" child, under the tile, is
// a Text with the name.
std::string GalleryCellName(std::string_view spriteName);

// Tap buttons, by the name of their object; each carries a TapCounter.
inline constexpr const char* kGalleryButtons[] = {"Button Play", "Button Settings", "Button Home", "Button Collect"};

// Registers the scene under kGallerySceneName; the scene is built in code when loaded.
void RegisterGalleryScene(Platform::SceneManager& scenes);

}  // namespace Quorrel
