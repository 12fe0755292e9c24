#pragma once
// Small builders shared by the screens and widgets made in code.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel::UiBuild {

// A UI object of `size` canvas units placed `at` from its anchors (centred by default).
inline Platform::GameObject& Node(std::string name, Platform::Transform& parent, Platform::Vector2 at,
                                  Platform::Vector2 size) {
  Platform::GameObject& go = Platform::GameObject::Create(std::move(name), &parent);
  Platform::RectTransform& rect = Platform::RectTransform::Of(go);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return go;
}

// A UI object of `size` canvas units with both anchors at `anchor` of its parent, placed `at` from
// that point.
inline Platform::GameObject& Anchored(std::string name, Platform::Transform& parent, Platform::Vector2 anchor,
                                      Platform::Vector2 at, Platform::Vector2 size) {
  Platform::GameObject& go = Platform::GameObject::Create(std::move(name), &parent);
  Platform::RectTransform& rect = Platform::RectTransform::Of(go);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return go;
}

// An image of the named sprite (none for an empty name).
inline Platform::Image& Picture(Platform::GameObject& go, std::string_view sprite,
                                Platform::Image::Type type = Platform::Image::Type::Simple) {
  Platform::Image& image = go.AddComponent<Platform::Image>();
  if (!sprite.empty()) image.SetSprite(Platform::SpriteAtlas::Get(sprite));
  image.type = type;
  return image;
}

}  // namespace Quorrel::UiBuild
