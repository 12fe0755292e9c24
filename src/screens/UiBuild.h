#pragma once
// Small builders shared by the screens and widgets made in code.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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

// Anchors at one point of the parent, with the rect's `pivot` placed `position` away from it.
inline Platform::RectTransform& At(Platform::GameObject& go, Platform::Vector2 anchor, Platform::Vector2 pivot,
                                   Platform::Vector2 position, Platform::Vector2 size) {
  Platform::RectTransform& rt = Platform::RectTransform::Of(go);
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

// Fills the parent, less the insets (lower-left and upper-right, both measured inward).
inline Platform::RectTransform& Inset(Platform::GameObject& go, Platform::Vector2 lowerLeft,
                                      Platform::Vector2 upperRight) {
  Platform::RectTransform& rt = Platform::RectTransform::Of(go);
  rt.Stretch();
  rt.SetOffsetMin(lowerLeft);
  rt.SetOffsetMax({-upperRight.x, -upperRight.y});
  return rt;
}

// A picture that only decorates: its aspect kept, taps going to what is under it.
inline Platform::Image& Decoration(Platform::GameObject& go, std::string_view sprite) {
  Platform::Image& image = Picture(go, sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// A one-line label that lets taps through.
inline Platform::Text& Label(Platform::GameObject& go, std::string text, int size, Platform::Color color,
                             Platform::TextAnchor alignment,
                             Platform::FontStyle style = Platform::FontStyle::Normal) {
  Platform::Text& label = go.AddComponent<Platform::Text>();
  label.SetText(std::move(text));
  label.fontSize = size;
  label.SetColor(color);
  label.alignment = alignment;
  label.fontStyle = style;
  label.wrap = false;
  label.raycastTarget = false;
  return label;
}

}  // namespace Quorrel::UiBuild
