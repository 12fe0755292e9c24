#pragma once
// Sprite: a rectangle of a texture with a pivot, a size in world units and optional 9-slice
// borders. Sprites are shared values; renderers hold them by shared_ptr.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace Quorrel::Platform {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels, for 9-slice drawing
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                    // pixels in the texture, origin at the texture's top-left, y down
  Vector2 pivot{0.5f, 0.5f};    // 0..1 of the rect, from its bottom-left
  float pixelsPerUnit = 100.0f;
  SpriteBorder border;

  Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
};

}  // namespace Quorrel::Platform
