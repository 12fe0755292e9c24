/*
 * Turns one sprite into textured quads on a draw list. Draw works in local units around the pivot
 * and chooses between one quad and a three by three grid; EmitQuad then applies flips, transform,
 * tint and sorting to each piece. LocalRect and WorldBounds derive the covered area separately and
 * emit nothing, so a change to the size, pivot or flip rules has to be made on both paths.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace Quorrel::Platform {

// Flipping mirrors the rectangle about the pivot, not about its own middle: a width of 4 with
// pivot.x 0.25 spans -1 to 3, and flipX turns that into -3 to 1. Without a sprite the result is an
// empty rectangle.
Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  Vector2 s = drawMode == DrawMode::Sliced ? size : sprite->worldSize();
  Rect r{-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
  if (flipX) r.x = -(r.x + r.width);
  if (flipY) r.y = -(r.y + r.height);
  return r;
}

// All four corners are transformed because a rotation can make any of them the extreme one; two
// opposite corners would give too small a box.
Rect SpriteRenderer::WorldBounds() const {
  Rect local = LocalRect();
  if (local.width <= 0 || local.height <= 0) return {};
  const Matrix2D& m = transform().LocalToWorld();
  Vector2 corners[4] = {{local.x, local.y},
                        {local.x + local.width, local.y},
                        {local.x, local.y + local.height},
                        {local.x + local.width, local.y + local.height}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 c : corners) {
    Vector2 w = m.MultiplyPoint(c);
    x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Reads the sprite without a null check, so callers must test sprite and texture first, as Draw
// does.
void SpriteRenderer::EmitQuad(DrawList& list, Vector2 localCenter, Vector2 localSize, Rect uv) const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  if (localSize.x <= 0 || localSize.y <= 0 || scale.x == 0 || scale.y == 0) return;
  // Flipping mirrors about the pivot: the piece moves to the other side and its picture turns over.
  if (flipX) localCenter.x = -localCenter.x;
  if (flipY) localCenter.y = -localCenter.y;
  float rot = t.rotation();
  // Scale, then rotation, then translation: an offset of (1, 0) at scale 2 turned by 90 degrees
  // lands at (0, 2) from the position.
  Vector2 scaled{localCenter.x * scale.x, localCenter.y * scale.y};
  float r = rot * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  Vector3 pos = t.position();

  DrawCommand c;
  c.sortingLayer = sortingLayer;
  c.sortingOrder = sortingOrder;
  c.texture = sprite->texture.get();
  c.color = color_;
  c.center = {pos.x + cs * scaled.x - sn * scaled.y, pos.y + sn * scaled.x + cs * scaled.y};
  c.size = {localSize.x * std::fabs(scale.x), localSize.y * std::fabs(scale.y)};
  c.rotationDeg = rot;
  c.uv = uv;
  // The size above is kept positive, so a negative scale has to show up as a flip. The two cancel:
  // flipX with scale.x of -1 leaves the picture unmirrored.
  c.flipX = flipX != (scale.x < 0);
  c.flipY = flipY != (scale.y < 0);
  c.additive = additive;
  list.AddQuad(c);
}

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite || !sprite->texture || color_.a <= 0) return;
  const Texture& tex = *sprite->texture;
  // At least 1, since these divide the pixel coordinates into UVs.
  float tw = static_cast<float>(std::max(1, tex.width())), th = static_cast<float>(std::max(1, tex.height()));
  const Rect& px = sprite->rect;
  Vector2 pivot = sprite->pivot;

  // A sliced sprite without borders has nothing to preserve and is stretched whole to `size`.
  if (drawMode == DrawMode::Simple || !sprite->border.any()) {
    Vector2 s = drawMode == DrawMode::Sliced ? size : sprite->worldSize();
    EmitQuad(list, {(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y}, s,
             {px.x / tw, px.y / th, px.width / tw, px.height / th});
    return;
  }

  // Nine pieces: borders keep their size in local units, the middle row and column stretch.
  const float ppu = sprite->pixelsPerUnit;
  const SpriteBorder& b = sprite->border;
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  // Opposite borders too big for the size shrink in proportion: 0.4 and 0.2 in a width of 0.3
  // become 0.2 and 0.1, leaving the middle column with no width.
  float fitX = left + right > size.x && left + right > 0 ? size.x / (left + right) : 1.0f;
  float fitY = bottom + top > size.y && bottom + top > 0 ? size.y / (bottom + top) : 1.0f;
  left *= fitX, right *= fitX, bottom *= fitY, top *= fitY;

  const float xs[4] = {0, left, size.x - right, size.x};
  const float ys[4] = {0, bottom, size.y - top, size.y};  // from the bottom
  const float us[4] = {px.x, px.x + b.left, px.x + px.width - b.right, px.x + px.width};
  // ys grows upward while texture rows count downward, so vs falls from entry to entry; a piece's
  // height is vs[row] - vs[row + 1] and its UV rectangle starts at vs[row + 1].
  const float vs[4] = {px.y + px.height, px.y + px.height - b.bottom, px.y + b.top, px.y};  // texture rows, bottom up
  Vector2 origin{-pivot.x * size.x, -pivot.y * size.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      float uw = us[col + 1] - us[col], vh = vs[row] - vs[row + 1];
      // Drops pieces without area, such as the column of a zero border or a middle squeezed out
      // above.
      if (w <= 1e-6f || h <= 1e-6f || uw <= 0 || vh <= 0) continue;
      Vector2 center{origin.x + xs[col] + w / 2, origin.y + ys[row] + h / 2};
      EmitQuad(list, center, {w, h}, {us[col] / tw, vs[row + 1] / th, uw / tw, vh / th});
    }
  }
}

}  // namespace Quorrel::Platform
