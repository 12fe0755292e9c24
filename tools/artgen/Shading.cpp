/*
 * Gives flat shapes the look of lit solids. One key light from the upper left, in front of the
 * picture, serves both balls and bevelled shapes, while a weaker bounce from the lower right is
 * added to balls only. The shading functions return paints that compute a colour per pixel, and
 * the drawing functions stack them: body, decoration, gloss, then outline.
 */
#include "Shading.h"

#include <cmath>
#include <utility>

namespace ArtGen {
namespace {

struct Vec3 {
  float x, y, z;
};

float Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalize3(Vec3 v) {
  float l = std::sqrt(Dot3(v, v));
  return {v.x / l, v.y / l, v.z / l};
}

const Vec3 KeyLight = Normalize3({-0.5f, -0.75f, 0.95f});
const Vec3 BounceLight = Normalize3({0.55f, 0.8f, 0.05f});

}  // namespace

Paint SphereShading(Vec2 center, float radius, const SphereLook& look) {
  return [=](Vec2 p) {
    Vec2 q = (p - center) / radius;
    // Clamped so that pixels just outside the circle do not lead to the root of a negative number.
    float r2 = std::min(Dot(q, q), 1.0f);
    Vec3 n{q.x, q.y, std::sqrt(1.0f - r2)};
    // Maps -1..1 to 0..1, so a normal at right angles to the light still gets 0.5.
    float lit = Dot3(n, KeyLight) * 0.5f + 0.5f;
    Color c = Sample({{0.0f, look.rim}, {0.35f, look.dark}, {0.68f, look.base}, {0.9f, Mix(look.base, look.light, 0.6f)},
                      {1.0f, look.light}},
                     lit);
    // Darken towards the silhouette so the ball reads round even where the light is flat.
    float edge = std::pow(1.0f - n.z, 2.5f);
    c = Mix(c, look.rim, Clamp01(edge * 0.85f));
    float bounce = std::max(0.0f, Dot3(n, BounceLight));
    bounce = std::pow(bounce, 3.0f) * SmoothStep(0.55f, 0.9f, std::sqrt(r2));
    c = Mix(c, look.light, Clamp01(bounce * look.bounce * 1.6f));
    return WithAlpha(c, look.base.a);
  };
}

float PuffyLight(const Shape& shape, float bevel, Vec2 p) {
  const float e = 0.5f;
  float d = shape.distance(p);
  Vec2 g{shape.distance(p + Vec2{e, 0}) - shape.distance(p - Vec2{e, 0}),
         shape.distance(p + Vec2{0, e}) - shape.distance(p - Vec2{0, e})};
  g = Normalize(g);
  // A quarter-round profile: vertical at the edge, flat once `bevel` pixels inside.
  float t = Clamp01(-d / bevel);
  // Once t reaches 1 the slope is 0 and the normal faces the viewer, which gives about 0.86. At
  // the edge the 1e-3 floor prevents a division by zero and limits the slope to about 31.6.
  float u = 1.0f - t;
  float slope = u / std::sqrt(std::max(1.0f - u * u, 1e-3f));
  Vec3 n = Normalize3({g.x * slope, g.y * slope, 1.0f});
  return Clamp01(Dot3(n, KeyLight) * 0.5f + 0.5f);
}

Paint PuffyShading(const Shape& shape, float bevel, Ramp tones) {
  // shape is captured by value, so the paint does not refer to the caller's variable.
  return [shape, bevel, tones = std::move(tones)](Vec2 p) { return Sample(tones, PuffyLight(shape, bevel, p)); };
}

void DrawSphereBody(Image& image, Vec2 center, float radius, const SphereLook& look) {
  Fill(image, Circle(center, radius), SphereShading(center, radius, look));
}

void DrawGloss(Image& image, Vec2 center, float radius, float gloss, float specular) {
  if (gloss > 0) {
    // Clipping to 0.9 of the radius keeps the sheen clear of the rim.
    Shape window = Intersect(Circle(center, radius * 0.9f),
                             Ellipse(center + Vec2{-radius * 0.12f, -radius * 0.47f}, radius * 0.66f, radius * 0.4f,
                                     -0.18f));
    Paint fade = Linear(center + Vec2{0, -radius * 0.9f}, center + Vec2{0, -radius * 0.1f},
                        {{0.0f, WithAlpha(White, gloss)}, {0.55f, WithAlpha(White, gloss * 0.35f)},
                         {1.0f, WithAlpha(White, 0)}});
    FillSoft(image, window, fade, radius * 0.025f);
  }
  if (specular > 0) {
    Vec2 spot = center + Vec2{-radius * 0.45f, -radius * 0.5f};
    FillSoft(image, Ellipse(spot, radius * 0.15f, radius * 0.085f, -0.75f), WithAlpha(White, specular), radius * 0.03f);
    FillSoft(image, Circle(center + Vec2{-radius * 0.22f, -radius * 0.66f}, radius * 0.045f),
             WithAlpha(White, specular * 0.8f), radius * 0.015f);
  }
}

void DrawRimOutline(Image& image, Vec2 center, float radius, Color outline, float width) {
  // Moving the middle of the ring in by half the width keeps its outer edge at radius: 62 with a
  // width of 2.5 covers 59.5 to 62.
  Fill(image, Ring(center, radius - width * 0.5f, width * 0.5f), Solid(outline));
}

void DrawGlossyBall(Image& image, Vec2 center, float radius, const SphereLook& look,
                    const std::function<void()>& decorate) {
  DrawSphereBody(image, center, radius, look);
  if (decorate) decorate();
  DrawGloss(image, center, radius, look.gloss, look.specular);
  DrawRimOutline(image, center, radius, look.outline, std::max(2.0f, radius * 0.045f));
}

}  // namespace ArtGen
