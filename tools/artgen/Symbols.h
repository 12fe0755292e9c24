#pragma once

#include "Shape.h"

namespace ArtGen {

// The shapes that tell bubble colours apart without relying on hue.
enum class SymbolKind { Dot, Ring, Triangle, Square, Diamond, Star, Heart, Cross, Moon, Drop };

// A symbol centred on `center`, fitting a circle of radius `size`.
Shape SymbolShape(SymbolKind kind, Vec2 center, float size);

}  // namespace ArtGen
