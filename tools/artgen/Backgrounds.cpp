// The in-level background: a calm deep-blue to violet gradient with faint bokeh, darker behind
// the board so the bubbles stand out.
#include <cmath>

#include "Noise.h"
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

void PaintGameBackground(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // The board spans from about 13% to 54% of the height from the top on a 1080 x 2340 screen.
  const float boardTop = h * 0.12f, boardBottom = h * 0.56f;
  Noise noise(91);
  const Ramp sky{{0, Hex(0x0b1446)}, {0.35f, Hex(0x17206a)}, {0.7f, Hex(0x35208a)}, {1, Hex(0x4a1a7a)}};
  ForEachPixel(img, {0, 0, w, h}, [&](int x, int y, Vec2 p) {
    Color col = Sample(sky, p.y / h);
    float n = noise.Fbm({p.x / 420, p.y / 420}, 4);
    col = Lighter(col, (n - 0.5f) * 0.08f);
    float inBoard = SmoothStep(boardTop - 160, boardTop + 80, p.y) * SmoothStep(boardBottom + 260, boardBottom - 60, p.y);
    float side = std::abs(p.x / w - 0.5f) * 2;
    col = Darker(col, inBoard * (0.3f + 0.1f * side));
    col = Darker(col, side * side * 0.18f);
    img.Blend(x, y, col, 1);
  });
  Rng rng(92);
  for (int i = 0; i < 26; ++i) {
    Vec2 at{rng.Uniform(-0.1f, 1.1f) * w, rng.Uniform(0, h)};
    float r = rng.Uniform(50, 230);
    bool inBoard = at.y > boardTop && at.y < boardBottom;
    float a = rng.Uniform(0.03f, 0.075f) * (inBoard ? 0.5f : 1.0f);
    Color tint = Mix(Hex(0x9ab0ff), Hex(0xe0a0ff), rng.Uniform());
    // Bokeh discs: a faint body with a slightly brighter rim.
    FillSoft(img, Circle(at, r), WithAlpha(tint, a), 3 + r * 0.02f);
    FillSoft(img, Ring(at, r - 3, 2), WithAlpha(tint, a * 0.8f), 2.5f);
  }
  for (int i = 0; i < 60; ++i) {
    Vec2 at{rng.Uniform(0, w), rng.Uniform(0, h)};
    float r = rng.Uniform(1.2f, 3.2f);
    FillSoft(img, Circle(at, r), Hex(0xffffff, rng.Uniform(0.2f, 0.6f)), r * 0.6f);
  }
}

}  // namespace

void AddBackgroundSprites(SpriteList& out) { out.push_back(MakeSprite("background", 1080, 2340, PaintGameBackground)); }

}  // namespace ArtGen
