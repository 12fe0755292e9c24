// Level map: the round level buttons in their three states, the path dots between them and the
// vertically tiling painted background.
#include <cmath>

#include "Noise.h"
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

struct MapButtonStyle {
  SphereLook face;
  Color ringLight, ringDark, halo;
  bool lock;
};

SphereLook FaceLook(uint32_t light, uint32_t base, uint32_t dark, uint32_t rim) {
  SphereLook look;
  look.light = Hex(light);
  look.base = Hex(base);
  look.dark = Hex(dark);
  look.rim = Hex(rim);
  look.outline = Hex(0x000000, 0);
  look.gloss = 0.5f;
  return look;
}

void PaintMapButton(Image& img, const MapButtonStyle& style) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.47f};
  float r = s * 0.36f;
  if (style.halo.a > 0) FillSoft(img, Circle(c, r * 1.12f), style.halo, s * 0.05f);
  Shadow(img, Circle(c, r * 1.12f), {0, s * 0.035f}, s * 0.025f, Hex(0x000000, 0.4f));
  // A bright ring frames the ball, like a coin setting.
  Shape ring = Ring(c, r * 1.06f, r * 0.1f);
  Fill(img, Grow(ring, 2), Solid(Hex(0x1a1030)));
  Fill(img, ring, PuffyShading(ring, r * 0.08f, {{0, style.ringDark}, {0.7f, Mix(style.ringDark, style.ringLight, 0.7f)},
                                                 {1, style.ringLight}}));
  DrawSphereBody(img, c, r * 0.96f, style.face);
  if (style.lock) {
    // A small padlock sits where the number would.
    Vec2 l = c + Vec2{0, r * 0.04f};
    Shape shackle = Union(Arc(l + Vec2{0, -r * 0.12f}, r * 0.2f, r * 0.07f, Pi, 2 * Pi),
                          Union(Capsule(l + Vec2{-r * 0.2f, -r * 0.12f}, l + Vec2{-r * 0.2f, r * 0.02f}, r * 0.07f),
                                Capsule(l + Vec2{r * 0.2f, -r * 0.12f}, l + Vec2{r * 0.2f, r * 0.02f}, r * 0.07f)));
    Shape body = RoundRect({l.x - r * 0.36f, l.y - r * 0.02f, l.x + r * 0.36f, l.y + r * 0.46f}, r * 0.1f);
    Shape lock = Union(shackle, body);
    Fill(img, Translate(Grow(lock, 2), {0, 2}), Solid(Hex(0x000000, 0.3f)));
    Fill(img, Grow(lock, 2), Solid(Hex(0x2a2d36)));
    Fill(img, lock, PuffyShading(lock, r * 0.08f, {{0, Hex(0x6a707c)}, {0.7f, Hex(0xc8cdd6)}, {1, White}}));
    Fill(img, Circle(l + Vec2{0, r * 0.2f}, r * 0.07f), Solid(Hex(0x2a2d36)));
  }
  DrawGloss(img, c, r * 0.96f, style.face.gloss, 0.9f);
}

void PaintPathDot(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.45f};
  Shadow(img, Circle(c, s * 0.3f), {0, s * 0.06f}, s * 0.05f, Hex(0x000000, 0.35f));
  Fill(img, Circle(c, s * 0.32f), Solid(Hex(0x6a4a20)));
  Fill(img, Circle(c, s * 0.28f), Radial(c + Vec2{-s * 0.08f, -s * 0.08f}, s * 0.35f, {{0, Hex(0xfffbe8)}, {1, Hex(0xf0d8a0)}}));
}

// Everything placed on the map tile is drawn at y and y ± height so the tile repeats seamlessly.
void PaintMapBackground(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  Noise noise(81);
  const int period = 6;
  ForEachPixel(img, {0, 0, w, h}, [&](int x, int y, Vec2 p) {
    float phase = std::sin(p.y / h * 2 * Pi);
    float n = noise.TiledFbm({p.x / w * period, p.y / h * period}, period, 4);
    Color top = Hex(0x2a8fb0), bottom = Hex(0x4a5fc8);
    Color col = Mix(top, bottom, 0.5f + 0.5f * phase);
    col = Mix(col, Hex(0x7a5ad0), Clamp01(std::cos(p.y / h * 2 * Pi + 1.0f)) * 0.3f);
    col = Lighter(col, (n - 0.5f) * 0.16f);
    // Slightly darker sides keep the eye on the winding buttons in the middle.
    float side = std::abs(p.x / w - 0.5f) * 2;
    img.Blend(x, y, Darker(col, side * side * 0.25f), 1);
  });
  Rng rng(82);
  auto wrapped = [&](auto draw, Vec2 at) {
    for (float dy : {-h, 0.0f, h}) draw(at + Vec2{0, dy});
  };
  // Big soft hills of light and shade.
  for (int i = 0; i < 14; ++i) {
    Vec2 at{rng.Uniform(-0.1f, 1.1f) * w, rng.Uniform(0, h)};
    float r = rng.Uniform(160, 380);
    Color tone = (i % 3 == 0) ? Hex(0x10204a, 0.12f) : Hex(0xffffff, 0.07f);
    wrapped([&](Vec2 q) { FillSoft(img, Circle(q, r), tone, r * 0.35f); }, at);
  }
  // Cloud banks drifting in from alternate sides, lit from above.
  for (int i = 0; i < 6; ++i) {
    bool left = i % 2 == 0;
    Vec2 base{left ? rng.Uniform(-0.05f, 0.12f) * w : rng.Uniform(0.88f, 1.05f) * w, (i + rng.Uniform(0.1f, 0.6f)) * h / 6};
    std::vector<Shape> puffs;
    for (int k = 0; k < 6; ++k) {
      Vec2 at = base + Vec2{(left ? 1 : -1) * k * rng.Uniform(38, 52), rng.Uniform(-18, 18) - (k % 2) * 26};
      puffs.push_back(Circle(at, rng.Uniform(55, 95) * (1 - k * 0.08f)));
    }
    Shape bank = Union(puffs);
    wrapped([&](Vec2 q) {
      Shape moved = Translate(bank, q - base);
      FillSoft(img, Translate(moved, {0, 14}), Hex(0x1a2a6a, 0.18f), 10);
      FillSoft(img, moved, Linear({0, q.y - 120}, {0, q.y + 90}, {{0, Hex(0xffffff, 0.5f)}, {1, Hex(0xd8e4ff, 0.28f)}}), 3);
    }, base);
  }
  // Little floating bubbles, a nod to the game.
  for (int i = 0; i < 40; ++i) {
    Vec2 at{rng.Uniform(0, w), rng.Uniform(0, h)};
    float r = rng.Uniform(6, 26);
    float a = rng.Uniform(0.12f, 0.3f);
    wrapped([&](Vec2 q) {
      Fill(img, Ring(q, r, 1.5f), Solid(Hex(0xffffff, a)));
      FillSoft(img, Circle(q + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.2f), Hex(0xffffff, a * 1.5f), 1.5f);
    }, at);
  }
  for (int i = 0; i < 70; ++i) {
    Vec2 at{rng.Uniform(0, w), rng.Uniform(0, h)};
    float r = rng.Uniform(3, 9);
    wrapped([&](Vec2 q) { Fill(img, Polygon(StarPoints(q, r, r * 0.25f, 4)), Solid(Hex(0xffffff, 0.55f))); }, at);
  }
}

}  // namespace

void AddMapSprites(SpriteList& out) {
  static const MapButtonStyle passed{FaceLook(0x9ae8ff, 0x2aa8f0, 0x1a72c8, 0x0c3a80), Hex(0xffffff), Hex(0x8aa0c8),
                                     Clear, false};
  static const MapButtonStyle current{FaceLook(0xffe08a, 0xff8a1e, 0xe05a00, 0x9a2a00), Hex(0xfff8c0), Hex(0xd89000),
                                      Hex(0xffe070, 0.8f), false};
  static const MapButtonStyle locked{FaceLook(0xc8ccd4, 0x8a909c, 0x626874, 0x3a3e46), Hex(0xd8dce4), Hex(0x6a707c),
                                     Clear, true};
  out.push_back(MakeSprite("map_button_passed", 180, 180, [](Image& img) { PaintMapButton(img, passed); }));
  out.push_back(MakeSprite("map_button_current", 180, 180, [](Image& img) { PaintMapButton(img, current); }));
  out.push_back(MakeSprite("map_button_locked", 180, 180, [](Image& img) { PaintMapButton(img, locked); }));
  out.push_back(MakeSprite("map_path_dot", 40, 40, PaintPathDot));
  out.push_back(MakeSprite("map_background", 1080, 1920, PaintMapBackground));
}

}  // namespace ArtGen
