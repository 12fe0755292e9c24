#pragma once
// SpriteRenderer: draws a sprite at its transform — size from the sprite times the lossy scale,
// turned by the world rotation, tinted by colour, in its sorting layer and order. Sliced mode
// stretches the centre of a 9-slice sprite to `size` (local units) and keeps its borders.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Quorrel::Platform {

class SpriteRenderer : public Renderer {
 public:
  enum class DrawMode { Simple, Sliced };

  std::shared_ptr<Sprite> sprite;
  bool flipX = false;
  bool flipY = false;
  bool additive = false;
  DrawMode drawMode = DrawMode::Simple;
  Vector2 size{1, 1};  // Sliced only: the drawn size in local units

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  void Draw(DrawList& list) override;
  Rect WorldBounds() const override;
  // The drawn rectangle in local units around the transform's origin (pivot at 0, 0).
  Rect LocalRect() const;

 private:
  void EmitQuad(DrawList& list, Vector2 localCenter, Vector2 localSize, Rect uv) const;

  Color color_ = Color::White();
};

}  // namespace Quorrel::Platform
