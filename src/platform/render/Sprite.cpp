/*
 * Builds a sprite covering a whole texture, or one with an empty rect when the texture is null.
 */
#include "platform/render/Sprite.h"

namespace Quorrel::Platform {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->name = texture->name();
    s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  // Moved last, because the name and size are read through it first.
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

}  // namespace Quorrel::Platform
