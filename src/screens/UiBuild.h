#pragma once
// Small builders shared by the screens and widgets made in code.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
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

// Places `go` with both anchors at `anchor` of its parent and its `pivot` `at` from that point.
inline Platform::RectTransform& At(Platform::GameObject& go, Platform::Vector2 anchor, Platform::Vector2 pivot,
                                   Platform::Vector2 at, Platform::Vector2 size) {
  Platform::RectTransform& rect = Platform::RectTransform::Of(go);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

// A UI object of `size` canvas units with both anchors at `anchor` of its parent, its centre placed
// `at` from that point.
inline Platform::GameObject& Anchored(std::string name, Platform::Transform& parent, Platform::Vector2 anchor,
                                      Platform::Vector2 at, Platform::Vector2 size) {
  Platform::GameObject& go = Platform::GameObject::Create(std::move(name), &parent);
  At(go, anchor, {0.5f, 0.5f}, at, size);
  return go;
}

// An image of the named sprite (none for an empty name); it takes hits.
inline Platform::Image& Picture(Platform::GameObject& go, std::string_view sprite,
                                Platform::Image::Type type = Platform::Image::Type::Simple) {
  Platform::Image& image = go.AddComponent<Platform::Image>();
  if (!sprite.empty()) image.SetSprite(Platform::SpriteAtlas::Get(sprite));
  image.type = type;
  return image;
}

// A picture that only decorates: taps go to what is under it.
inline Platform::Image& Decoration(Platform::GameObject& go, std::string_view sprite,
                                   Platform::Image::Type type = Platform::Image::Type::Simple) {
  Platform::Image& image = Picture(go, sprite, type);
  image.raycastTarget = false;
  return image;
}

// A decoration that keeps its sprite's shape inside the rect.
inline Platform::Image& Fitted(Platform::GameObject& go, std::string_view sprite) {
  Platform::Image& image = Decoration(go, sprite);
  image.preserveAspect = true;
  return image;
}

// Fills the parent, less the insets (lower-left and upper-right, both measured inward).
inline Platform::RectTransform& Inset(Platform::GameObject& go, Platform::Vector2 lowerLeft,
                                      Platform::Vector2 upperRight) {
  Platform::RectTransform& rect = Platform::RectTransform::Of(go);
  rect.Stretch();
  rect.SetOffsetMin(lowerLeft);
  rect.SetOffsetMax({-upperRight.x, -upperRight.y});
  return rect;
}

struct LabelStyle {
  int size = 30;
  Platform::Color color = Platform::Color::White();
  Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter;
  Platform::FontStyle style = Platform::FontStyle::Normal;
  bool outline = false;
  float outlineWidth = 3.0f;  // canvas units
  int minSize = 0;            // above 0: a long text shrinks to fit, down to this size
};

// The game's lettering: bold white with an outline, centred.
constexpr LabelStyle Lettering(int size, int minSize = 0, float outlineWidth = 3.0f) {
  return {size, Platform::Color::White(), Platform::TextAnchor::MiddleCenter, Platform::FontStyle::Bold, true,
          outlineWidth, minSize};
}

// One line of text that takes no hits.
inline Platform::Text& Label(Platform::GameObject& go, std::string text, const LabelStyle& style) {
  Platform::Text& label = go.AddComponent<Platform::Text>();
  label.fontSize = style.size;
  label.SetColor(style.color);
  label.alignment = style.alignment;
  label.fontStyle = style.style;
  label.outline = style.outline;
  label.outlineWidth = style.outlineWidth;
  if (style.minSize > 0) {
    label.bestFit = true;
    label.minSize = style.minSize;
    label.maxSize = style.size;
  }
  label.wrap = false;
  label.raycastTarget = false;
  label.SetText(std::move(text));
  return label;
}

}  // namespace Quorrel::UiBuild
