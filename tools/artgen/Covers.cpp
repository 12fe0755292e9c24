// Covers drawn over a colour bubble: ice (see-through, faceted) and cloud (hides the colour).
#include <cmath>

#include "Noise.h"
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

void PaintIce(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.0f;
  // Facets are the cells around scattered seeds; each cell gets its own tint, edges glint.
  Rng rng(51);
  std::vector<Vec2> seeds;
  std::vector<float> tint;
  for (int i = 0; i < 13; ++i) {
    float angle = rng.Uniform(0, 2 * Pi);
    seeds.push_back(c + Polar(angle, r * std::sqrt(rng.Uniform(0.02f, 1.0f))));
    tint.push_back(rng.Uniform());
  }
  Fill(img, Circle(c, r), [&](Vec2 p) {
    float best = 1e9f, second = 1e9f;
    size_t owner = 0;
    for (size_t i = 0; i < seeds.size(); ++i) {
      float d = Length(p - seeds[i]);
      if (d < best) {
        second = best;
        best = d;
        owner = i;
      } else if (d < second) {
        second = d;
      }
    }
    float edge = SmoothStep(2.2f, 0.4f, second - best);
    float t = Length(p - c) / r;
    // Thicker ice at the rim, a light sheen towards the upper left.
    float lightSide = Clamp01(0.5f - Dot(Normalize(p - c), Normalize({1, 1.2f})) * 0.5f);
    Color ice = Mix(Hex(0x9fdcff), Hex(0xe6f8ff), tint[owner] * 0.6f + lightSide * 0.4f);
    float alpha = 0.32f + tint[owner] * 0.18f + std::pow(t, 4.0f) * 0.4f;
    ice = Mix(WithAlpha(ice, alpha), Hex(0xffffff, 0.85f), edge * (0.4f + 0.4f * lightSide));
    return ice;
  });
  // Frost streaks and a bright window.
  FillSoft(img, Intersect(Circle(c, r * 0.88f), Ellipse(c + Vec2{-r * 0.3f, -r * 0.42f}, r * 0.42f, r * 0.13f, -0.6f)),
           Hex(0xffffff, 0.65f), 1.5f);
  Fill(img, Capsule(c + Vec2{r * 0.25f, r * 0.45f}, c + Vec2{r * 0.5f, r * 0.2f}, r * 0.035f), Hex(0xffffff, 0.6f));
  Fill(img, Polygon(StarPoints(c + Vec2{-r * 0.52f, -r * 0.2f}, r * 0.14f, r * 0.035f, 4)), Hex(0xffffff, 0.95f));
  Fill(img, Ring(c, r - 1.8f, 1.8f), Hex(0xf2fbff, 0.95f));
  Fill(img, Ring(c, r - 4.5f, 1.0f), Hex(0x5fb8e8, 0.45f));
}

void PaintCloud(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f;
  // Puffs around a core, staying inside the sprite.
  std::vector<Shape> puffs{Circle(c + Vec2{0, r * 0.05f}, r * 0.62f)};
  const int count = 8;
  for (int i = 0; i < count; ++i) {
    float a = -Pi / 2 + i * 2 * Pi / count + ((i % 2) ? 0.12f : -0.05f);
    float pr = r * ((i % 2) ? 0.3f : 0.36f);
    puffs.push_back(Circle(c + Polar(a, r * 0.96f - pr - 1.5f), pr));
  }
  Shape cloud = Union(puffs);
  Shadow(img, cloud, {0, 2.5f}, 2.0f, Hex(0x3a4a7a, 0.35f));
  Fill(img, cloud,
       [&, shade = PuffyShading(cloud, r * 0.22f,
                                {{0, Hex(0x9aa8c8)}, {0.5f, Hex(0xd2daea)}, {0.8f, Hex(0xf4f7fc)}, {1, White}})](Vec2 p) {
         // The underside is a touch bluer, as clouds lit from above are.
         Color col = shade(p);
         return Mix(col, Hex(0xb8c4e0), SmoothStep(c.y, c.y + r, p.y) * 0.35f);
       });
  // A few front puffs, each casting a soft shadow on the ones behind, give the cloud depth.
  const Ramp front{{0, Hex(0xa8b4d0)}, {0.5f, Hex(0xdde3f0)}, {0.8f, Hex(0xf7f9fd)}, {1, White}};
  const Vec2 fronts[] = {{-0.3f, -0.12f}, {0.3f, -0.08f}, {0.02f, 0.3f}};
  const float sizes[] = {0.32f, 0.3f, 0.34f};
  for (int i = 0; i < 3; ++i) {
    Shape puff = Circle(c + fronts[i] * r, r * sizes[i]);
    FillSoft(img, Intersect(Translate(puff, {r * 0.03f, r * 0.07f}), cloud), Hex(0x8090b8, 0.35f), 3);
    Fill(img, puff, PuffyShading(puff, r * 0.2f, front));
  }
  FillSoft(img, Ellipse(c + Vec2{-r * 0.3f, -r * 0.38f}, r * 0.22f, r * 0.12f, -0.5f), Hex(0xffffff, 0.9f), 3);
  Fill(img, Intersect(Outline(cloud, 1.2f), Grow(cloud, 0.6f)), Hex(0x7e8cb4, 0.9f));
}

}  // namespace

void AddCoverSprites(SpriteList& out) {
  out.push_back(MakeSprite("ice", 128, 128, PaintIce));
  out.push_back(MakeSprite("cloud", 128, 128, PaintCloud));
}

}  // namespace ArtGen
