#pragma once

#include <string>

#include "Sprite.h"

namespace ArtGen {

// JSON index of the sprites: name → file, pixel size, and where given 9-slice borders, padding
// and pivot. The game loads sprites through it by name.
std::string ManifestJson(const SpriteList& sprites);

}  // namespace ArtGen
