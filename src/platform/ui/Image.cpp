/*
 * Turns a sprite into quads or triangles according to the image type: one quad, a frame of up to
 * nine pieces, or a partly filled picture. Populate picks the path, and each path hands
 * local-space geometry in one final colour to Graphic's EmitQuad or EmitGeometry. Local y grows
 * upwards while texture v grows downwards, so code that cuts the picture vertically has to flip
 * between the two.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel::Platform {

Vector2 Image::nativeSize() const {
  if (!sprite_ || !(sprite_->pixelsPerUnit > 0)) return {};
  float k = kReferencePixelsPerUnit / sprite_->pixelsPerUnit;
  return {sprite_->rect.width * k, sprite_->rect.height * k};
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  Vector2 s = nativeSize();
  RectTransform& rt = rectTransform();
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

Rect Image::DrawRect() const {
  Rect r = const_cast<Image*>(this)->rectTransform().laidOutRect();
  if (!preserveAspect || !sprite_ || !(sprite_->rect.width > 0) || !(sprite_->rect.height > 0)) return r;
  float spriteAspect = sprite_->rect.width / sprite_->rect.height;
  // The rect is wider than the sprite, so the height decides and the spare width is split evenly.
  // A square sprite in a 200 by 100 rect is drawn 100 wide, starting 50 in from the left.
  if (r.width / std::max(r.height, 1e-6f) > spriteAspect) {
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / spriteAspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

Rect Image::SpriteUv() const {
  const Texture* tex = texture();
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return {0, 0, 1, 1};
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  return {sprite_->rect.x / tw, sprite_->rect.y / th, sprite_->rect.width / tw, sprite_->rect.height / th};
}

void Image::Populate(const UiDrawContext& ctx) {
  Color color = DrawColor(ctx);
  if (color.a <= 0) return;
  switch (type) {
    case Type::Sliced:
      // Without a border there is nothing to slice, and the image is drawn as one quad. That path
      // honours preserveAspect through DrawRect; the sliced one fills the whole rect.
      if (sprite_ && sprite_->border.any()) {
        PopulateSliced(ctx, color);
        return;
      }
      break;
    case Type::Filled:
      PopulateFilled(ctx, color);
      return;
    case Type::Simple:
      break;
  }
  EmitQuad(ctx, DrawRect(), texture(), SpriteUv(), color);
}

void Image::PopulateSliced(const UiDrawContext& ctx, Color color) {
  Rect r = rectTransform().laidOutRect();
  const SpriteBorder& b = sprite_->border;
  float k = kReferencePixelsPerUnit / (sprite_->pixelsPerUnit * std::max(pixelsPerUnitMultiplier, 1e-3f));
  float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
  // A rect smaller than its borders shrinks them in proportion rather than overlapping them.
  if (left + right > r.width && left + right > 0) {
    // With borders of 30 and 30 in a width of 40, s is 40 / 60 and each side becomes 20. The
    // middle column is then 0 wide, and EmitQuad drops its pieces.
    float s = r.width / (left + right);
    left *= s;
    right *= s;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float s = r.height / (bottom + top);
    bottom *= s;
    top *= s;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};

  const Texture* tex = texture();
  float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : sprite_->rect.width;
  float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : sprite_->rect.height;
  const Rect& s = sprite_->rect;
  // Texture pixels, v growing downwards: local row 0 (bottom) is the sprite's last pixel row.
  const float us[4] = {s.x / tw, (s.x + b.left) / tw, (s.x + s.width - b.right) / tw, (s.x + s.width) / tw};
  const float vs[4] = {(s.y + s.height) / th, (s.y + s.height - b.bottom) / th, (s.y + b.top) / th, s.y / th};

  for (int yi = 0; yi < 3; ++yi) {
    for (int xi = 0; xi < 3; ++xi) {
      if (xi == 1 && yi == 1 && !fillCenter) continue;
      Rect piece{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
      // vs falls from the bottom row to the top one, so a piece's texture rect starts at the v of
      // its upper edge, vs[yi + 1].
      Rect uv{us[xi], vs[yi + 1], us[xi + 1] - us[xi], vs[yi] - vs[yi + 1]};
      EmitQuad(ctx, piece, tex, uv, color);
    }
  }
}

void Image::PopulateFilled(const UiDrawContext& ctx, Color color) {
  float a = fillAmount_;
  if (a <= 0) return;
  Rect r = DrawRect();
  Rect uv = SpriteUv();
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float cut = 1 - a;
      if (fillOrigin == 1) {
        // Origin 1 keeps the right part. At a fill of 0.25 and a width of 200, x moves by 150 and
        // the width becomes 50; the texture rect is cut by the same share, so the picture is
        // revealed and not squeezed.
        r.x += r.width * cut;
        uv.x += uv.width * cut;
      }
      r.width *= a;
      uv.width *= a;
      EmitQuad(ctx, r, texture(), uv, color);
      return;
    }
    case FillMethod::Vertical: {
      float cut = 1 - a;
      if (fillOrigin == 1) {
        r.y += r.height * cut;  // the top part of the rect is the top (low v) part of the texture
      } else {
        // Filling from the bottom leaves r.y alone, but the bottom of the picture has the high v.
        // At a fill of 0.25 the texture rect skips the upper 0.75 of its height.
        uv.y += uv.height * cut;
      }
      r.height *= a;
      uv.height *= a;
      EmitQuad(ctx, r, texture(), uv, color);
      return;
    }
    case FillMethod::Radial360:
      PopulateRadial(ctx, r, uv, color);
      return;
  }
}

namespace {
// The point where a ray from the centre of the square [-1, 1]² at `deg` leaves it.
Vector2 OnSquare(float deg) {
  Vector2 d = Vector2::FromAngleDeg(deg);
  // Dividing by the larger component puts the point on an edge: at 45 degrees both are equal and
  // the result is the corner (1, 1).
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {d.x / m, d.y / m};
}
}  // namespace

void Image::PopulateRadial(const UiDrawContext& ctx, const Rect& r, const Rect& uv, Color color) {
  static constexpr float kOriginAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
  float sweep = 360.0f * fillAmount_;
  float dir = fillClockwise ? -1.0f : 1.0f;

  // The filled wedge clipped to the square: its two edge points plus the corners between them.
  std::vector<Vector2> rim;
  rim.push_back(OnSquare(start));
  // Corners lie at 45 + 90 * offset degrees, and this picks the first one past the start in the
  // fill direction. Clockwise from the top, start 90 gives ceil(0.5) - 1 = 0, so the corner at 45.
  // With a fill of 0.25 the sweep is 90, the next corner at -45 is 135 away and left out, and the
  // rim is top, upper right corner, right.
  float offset = fillClockwise ? std::ceil((start - 45) / 90) - 1 : std::floor((start - 45) / 90) + 1;
  for (float corner = 45 + 90 * offset; dir * (corner - start) < sweep; corner += dir * 90) rim.push_back(OnSquare(corner));
  rim.push_back(OnSquare(start + dir * sweep));

  auto vertexAt = [&](Vector2 p) {
    // Maps the square onto the rect, so the square's corners meet the rect's corners whatever its
    // proportions.
    float fx = (p.x + 1) / 2, fy = (p.y + 1) / 2;
    return DrawVertex{{r.x + fx * r.width, r.y + fy * r.height}, color, {uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height}};
  };
  std::vector<DrawVertex> vertices;
  vertices.reserve(rim.size() + 1);
  vertices.push_back(vertexAt({0, 0}));
  for (Vector2 p : rim) vertices.push_back(vertexAt(p));
  std::vector<int> indices;
  // A fan around vertex 0, the centre: three rim points give two triangles.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  EmitGeometry(ctx, texture(), vertices, indices);
}

}  // namespace Quorrel::Platform
