/*
 * Turns shapes, given as signed distances, into pixels by asking a Paint for the colour at each
 * pixel centre. Fill and FillSoft share Visit, which clips the shape's bounds to the image and
 * reports the distance; they convert it to coverage, scale that by opacity and blend, so later
 * calls paint over earlier ones. The paint builders return closures that own their arguments and
 * can outlive the call.
 */
#include "Canvas.h"

#include <cmath>
#include <utility>

namespace ArtGen {
namespace {

// Fraction of a Gaussian blob of the given sigma lying inside a half-plane at distance d.
float SoftCoverage(float d, float blur) {
  // Small blurs use the sharp fill's one-pixel ramp, which also avoids dividing by zero. Above
  // that, the edge itself gets 0.5 and a point one sigma outside about 0.16.
  if (blur <= 0.5f) return Clamp01(0.5f - d);
  return 0.5f * std::erfc(d / (blur * std::numbers::sqrt2_v<float>));
}

void Visit(Image& image, const Shape& shape, float margin, const std::function<void(int, int, float)>& visit) {
  Rect r = Intersection(shape.bounds.Inflated(margin + 1), {0, 0, static_cast<float>(image.Width()),
                                                              static_cast<float>(image.Height())});
  int x0 = static_cast<int>(std::floor(r.x0)), y0 = static_cast<int>(std::floor(r.y0));
  int x1 = static_cast<int>(std::ceil(r.x1)), y1 = static_cast<int>(std::ceil(r.y1));
  for (int y = std::max(y0, 0); y < std::min(y1, image.Height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.Width()); ++x)
      visit(x, y, shape.distance({x + 0.5f, y + 0.5f}));
}

}  // namespace

Paint Solid(Color color) {
  return [color](Vec2) { return color; };
}

Paint Linear(Vec2 from, Vec2 to, Ramp ramp) {
  Vec2 axis = to - from;
  // The floor covers `from` equal to `to`: the quotient is then 0 everywhere instead of a division
  // by zero.
  float len2 = std::max(Dot(axis, axis), 1e-6f);
  return [=, ramp = std::move(ramp)](Vec2 p) { return Sample(ramp, Dot(p - from, axis) / len2); };
}

Paint Radial(Vec2 center, float radius, Ramp ramp) {
  return [=, ramp = std::move(ramp)](Vec2 p) { return Sample(ramp, Length(p - center) / radius); };
}

Paint Sweep(Vec2 center, std::function<Color(float, float)> colorAt) {
  return [=, colorAt = std::move(colorAt)](Vec2 p) {
    Vec2 q = p - center;
    // atan2 gives -0.5 to 0.5 turns; negative ones get 1 added, so straight up becomes -0.25 + 1 =
    // 0.75.
    float turn = std::atan2(q.y, q.x) / (2 * Pi);
    return colorAt(turn < 0 ? turn + 1 : turn, Length(q));
  };
}

void Fill(Image& image, const Shape& shape, const Paint& paint, float opacity) {
  Visit(image, shape, 0, [&](int x, int y, float d) {
    float c = Clamp01(0.5f - d);
    if (c > 0) image.Blend(x, y, paint({x + 0.5f, y + 0.5f}), c * opacity);
  });
}

void Fill(Image& image, const Shape& shape, Color color) { Fill(image, shape, Solid(color)); }

void FillSoft(Image& image, const Shape& shape, const Paint& paint, float blur, float opacity) {
  // Three sigma out the coverage is only about 0.0013, so cutting off there leaves no visible
  // edge.
  Visit(image, shape, blur * 3, [&](int x, int y, float d) {
    float c = SoftCoverage(d, blur);
    if (c > 1e-4f) image.Blend(x, y, paint({x + 0.5f, y + 0.5f}), c * opacity);
  });
}

void FillSoft(Image& image, const Shape& shape, Color color, float blur) {
  FillSoft(image, shape, Solid(color), blur);
}

void Shadow(Image& image, const Shape& shape, Vec2 offset, float blur, Color color) {
  FillSoft(image, Translate(shape, offset), Solid(color), blur);
}

void ForEachPixel(Image& image, const Rect& bounds, const std::function<void(int, int, Vec2)>& visit) {
  Rect r = Intersection(bounds, {0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())});
  for (int y = std::max(static_cast<int>(std::floor(r.y0)), 0); y < std::min(static_cast<int>(std::ceil(r.y1)), image.Height()); ++y)
    for (int x = std::max(static_cast<int>(std::floor(r.x0)), 0); x < std::min(static_cast<int>(std::ceil(r.x1)), image.Width()); ++x)
      visit(x, y, {x + 0.5f, y + 0.5f});
}

}  // namespace ArtGen
