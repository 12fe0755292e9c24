/*
 * Turns a string and its style fields into a textured quad, and answers size questions in canvas
 * units through the same rasteriser. SpecFor builds the description that measuring, the best-fit
 * search and rendering share, so they agree on wrapping and rounding. Populate compares it with
 * the one behind texture_ and renders again when they differ, while the preferred sizes and
 * EndOfText work at one pixel per unit and leave the cached state alone.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel::Platform {

namespace {
// Column and Row rely on TextAnchor listing three anchors per row: MiddleRight is 5, so column 2,
// row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower
}  // namespace

TextRasterSpec Text::SpecFor(int size, float pixelsPerUnit, float rectWidth) const {
  TextRasterSpec spec;
  spec.text = text_;
  spec.style = fontStyle;
  spec.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
  // A wrapWidth of 0 means no wrapping, so a rect narrower than a pixel gets 1 instead.
  spec.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rectWidth * pixelsPerUnit))) : 0;
  spec.lineSpacing = lineSpacing;
  spec.align = Column(alignment);
  // Alpha is fixed at 1 so that a fade leaves the spec equal and the texture is kept.
  spec.color = color().WithAlpha(1);
  spec.outline = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * pixelsPerUnit))) : 0;
  spec.outlineColor = outlineColor;
  return spec;
}

// Binary search for the largest size that fits, taking it that a size above a failing one fails
// too.
int Text::FitSize(const Rect& r, float pixelsPerUnit) const {
  int lo = std::max(1, minSize), hi = std::max(lo, maxSize);
  auto fits = [&](int size) {
    Vector2 px = TextRasterizer::Measure(SpecFor(size, pixelsPerUnit, r.width));
    return px.y <= r.height * pixelsPerUnit + 0.5f && (wrap || px.x <= r.width * pixelsPerUnit + 0.5f);
  };
  // Text too big even at the smallest size is still drawn at that size.
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // Rounds up: with lo 10 and hi 11, rounding down would give 10 again and never end.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

float Text::preferredWidth() const {
  TextRasterSpec spec = SpecFor(fontSize, 1, 0);
  // SpecFor turns the zero rect width into a wrap width of 1 when wrap is on; this undoes it.
  spec.wrapWidth = 0;
  return TextRasterizer::Measure(spec).x;
}

float Text::preferredHeight() {
  return TextRasterizer::Measure(SpecFor(fontSize, 1, rectTransform().rect().width)).y;
}

Vector2 Text::EndOfText() {
  const Rect r = rectTransform().rect();
  TextRasterSpec spec = SpecFor(fontSize, 1, r.width);
  const std::vector<std::string> lines = TextRasterizer::Lines(spec);
  const Vector2 block = TextRasterizer::Measure(spec);
  float lastWidth = 0;
  float lineHeight = static_cast<float>(fontSize) * 1.15f;
  // Empty text or an unavailable font measures zero, and then the guessed line height above stands
  // in.
  if (!lines.empty() && block.y > 0) {
    lineHeight = block.y / static_cast<float>(lines.size());
    spec.text = lines.back();
    spec.wrapWidth = 0;
    lastWidth = TextRasterizer::Measure(spec).x;
  }
  const float height = std::max(block.y, lineHeight);
  float x = 0, top = 0;
  switch (Column(alignment)) {
    case 0: x = -r.width / 2 + lastWidth; break;
    case 1: x = lastWidth / 2; break;
    default: x = r.width / 2; break;
  }
  switch (Row(alignment)) {
    case 0: top = r.height / 2; break;
    case 1: top = height / 2; break;
    default: top = -r.height / 2 + height; break;
  }
  // Y grows upwards from the centre: one 40-unit line at the top of a 100-unit rect gives 50 - 40
  // + 20 = 30.
  return {x, top - height + lineHeight / 2};
}

void Text::Populate(const UiDrawContext& ctx) {
  if (text_.empty()) return;
  Color draw = DrawColor(ctx);
  if (draw.a <= 0) return;
  Rect r = rectTransform().laidOutRect();
  float unitScale = transform().LocalToWorld().MultiplyVector({0, 1}).Magnitude();
  float ppu = ctx.pixelsPerWorldUnit * unitScale;  // screen pixels per local unit
  // Written as a negation so that NaN is turned away along with zero.
  if (!(ppu > 0)) return;

  int size = fontSize;
  if (bestFit) {
    // The search measures several sizes; skip it while nothing it depends on changed.
    bool same = texture_ && drawn_.text == text_ && drawn_.wrapWidth == SpecFor(fontSize, ppu, r.width).wrapWidth &&
                drawnFontSize_ > 0 && drawn_.pixelSize == SpecFor(drawnFontSize_, ppu, r.width).pixelSize;
    size = same ? drawnFontSize_ : FitSize(r, ppu);
  }
  TextRasterSpec spec = SpecFor(size, ppu, r.width);
  // A failed render leaves texture_ null, so the next Populate tries again.
  if (!texture_ || !(spec == drawn_)) {
    SDL_Surface* pixels = TextRasterizer::Render(spec);
    texture_ = pixels ? Texture::FromSurface(pixels, "text") : nullptr;
    drawn_ = spec;
  }
  drawnFontSize_ = size;
  if (!texture_) return;

  float w = static_cast<float>(texture_->width()) / ppu, h = static_cast<float>(texture_->height()) / ppu;
  float edge = static_cast<float>(spec.outline) / ppu;  // the outline may spill past the rect
  float x, y;
  switch (Column(alignment)) {
    // The block has an outline margin on both sides; shifting by one margin lines the glyphs
    // themselves up with the rect's edge.
    case 0: x = r.x - edge; break;
    case 1: x = r.x + (r.width - w) / 2; break;
    default: x = r.x + r.width - w + edge; break;
  }
  switch (Row(alignment)) {
    case 0: y = r.y + r.height - h + edge; break;
    case 1: y = r.y + (r.height - h) / 2; break;
    default: y = r.y - edge; break;
  }
  // The pixels carry the colour's RGB; the tint and alpha multiply them here.
  Color c = tint();
  c.a *= color().a * ctx.alpha;
  EmitQuad(ctx, {x, y, w, h}, texture_.get(), {0, 0, 1, 1}, c, true);
}

}  // namespace Quorrel::Platform
