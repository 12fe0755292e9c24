/*
 * Supplies what drawable UI components share: the final colour, the hit test, and the conversion
 * of local shapes into world-space draw commands. Hit testing goes the other way, taking the world
 * point back into local space with the inverse of the same matrix, so rotated and scaled graphics
 * are hit where they are drawn.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNode.h"

namespace Quorrel::Platform {

void Graphic::Awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() {
  if (!rect_) rect_.Reset(&RectTransform::Of(gameObject()));
  return *rect_;
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * ctx.alpha};
}

bool Graphic::Raycast(Vector2 screenPoint, Vector2 world) {
  const Matrix2D& m = transform().LocalToWorld();
  // A determinant near 0, as with a scale of 0 on one axis, means the matrix has no usable
  // inverse; such a graphic has no area to hit.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  Vector2 local = m.Inverse().MultiplyPoint(world);
  if (!rectTransform().laidOutRect().Contains(local)) return false;
  if (hitFilter && !hitFilter(screenPoint)) return false;
  for (const auto& c : gameObject().components()) {
    if (!c->IsAlive() || !c->enabled() || UiComponents::IsLayoutOnly(*c)) continue;
    if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get()))
      if (!filter->IsRaycastLocationValid(screenPoint)) return false;
  }
  return true;
}

void Graphic::EmitQuad(const UiDrawContext& ctx, const Rect& local, const Texture* texture, const Rect& uv,
                       Color color, bool snapToPixels) {
  if (!(local.width > 0) || !(local.height > 0) || color.a <= 0) return;
  const Matrix2D& m = transform().LocalToWorld();
  Vector2 ex = m.MultiplyVector({1, 0});
  Vector2 ey = m.MultiplyVector({0, 1});
  DrawCommand q;
  q.sortingLayer = ctx.sortingLayer;
  q.sortingOrder = ctx.sortingOrder;
  q.texture = texture;
  q.color = color;
  q.center = m.MultiplyPoint(local.Center());
  q.size = {local.width * ex.Magnitude(), local.height * ey.Magnitude()};
  q.rotationDeg = ex.AngleDeg();
  q.uv = uv;
  // A negative cross product means the axes are mirrored. A scale of (-1, 1) gives ex = (-1, 0)
  // and ey = (0, 1): rotation 180 and cross -1, and a half turn plus a vertical flip equals the
  // horizontal mirror.
  q.flipY = Vector2::Cross(ex, ey) < 0;
  if (snapToPixels && std::fabs(q.rotationDeg) < 1e-3f && !q.flipY && ctx.pixelsPerWorldUnit > 0) {
    // Whole-pixel corners keep a texture rasterised at its drawn size crisp under linear filtering.
    float ppu = ctx.pixelsPerWorldUnit;
    // Rounds the lower left corner, counted in pixels from the screen's corner: 10.4 becomes 10.
    // The size is kept, so the opposite corner lands on a whole pixel when the size is a whole
    // number of pixels.
    float left = std::round((q.center.x - q.size.x / 2 - ctx.screenWorld.x) * ppu);
    float bottom = std::round((q.center.y - q.size.y / 2 - ctx.screenWorld.y) * ppu);
    q.center = {ctx.screenWorld.x + left / ppu + q.size.x / 2, ctx.screenWorld.y + bottom / ppu + q.size.y / 2};
  }
  ctx.list->AddQuad(q);
}

void Graphic::EmitGeometry(const UiDrawContext& ctx, const Texture* texture, std::span<DrawVertex> localVertices,
                           std::span<const int> indices) {
  if (localVertices.empty() || indices.empty()) return;
  const Matrix2D& m = transform().LocalToWorld();
  // Overwrites the caller's vertices with world positions, so the same span must not be emitted
  // twice.
  for (DrawVertex& v : localVertices) v.position = m.MultiplyPoint(v.position);
  ctx.list->AddGeometry(texture, localVertices, indices, ctx.sortingLayer, ctx.sortingOrder);
}

}  // namespace Quorrel::Platform
