// Board boosters (bomb, line bomb, colour bomb) and the boosters a player brings into a shot
// (energy ball, rocket, line bomb, rainbow).
#include <cmath>

#include "Noise.h"
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

// A burst of light: soft halo, spiky star, white-hot core.
void Spark(Image& img, Vec2 at, float size, Color hot, Color halo) {
  FillSoft(img, Circle(at, size * 0.55f), WithAlpha(halo, 0.55f), size * 0.35f);
  // The two stars and the core shrink from call to call, so the order matters: drawn the other way
  // round, the halo star would cover the rest. Turning this star by 0.2 radians keeps its eight
  // rays from lining up with the four of the hot one.
  Fill(img, Grow(Polygon(StarPoints(at, size, size * 0.28f, 8, -Pi / 2 + 0.2f)), 0.6f), Solid(halo));
  Fill(img, Grow(Polygon(StarPoints(at, size * 0.62f, size * 0.2f, 4, -Pi / 2)), 0.5f), Solid(hot));
  Fill(img, Circle(at, size * 0.2f), Solid(White));
}

// Left-right double arrow; `reach` is half its length.
Shape DoubleArrow(Vec2 c, float reach, float shaft, float head) {
  // The bar ends where the heads begin, so `reach` has to exceed 1.1 times `head` or the bar turns
  // inside out. With reach 50 and head 18.75, neck is 50 - 20.6 = 29.4 pixels either side of the
  // centre.
  float neck = reach - head * 1.1f;
  Shape bar = RoundRect({c.x - neck, c.y - shaft, c.x + neck, c.y + shaft}, shaft * 0.4f);
  // The corners along the outline are pulled in by 2 because Grow adds 2 back; this rounds them
  // while the tip still lands at about `reach`.
  Shape left = Grow(Polygon({{c.x - reach + 2, c.y}, {c.x - neck, c.y - head + 2}, {c.x - neck, c.y + head - 2}}), 2);
  Shape right = Grow(Polygon({{c.x + reach - 2, c.y}, {c.x + neck, c.y + head - 2}, {c.x + neck, c.y - head + 2}}), 2);
  return Union({bar, left, right});
}

// Paints back to front: fuse, ball, cap, spark. The ball sits low and left of centre to leave the
// upper right corner free for the fuse and its spark.
void PaintBomb(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.43f, s * 0.59f};
  float r = s * 0.37f;
  // The fuse leaves the cap towards the upper right and curls to a lit tip.
  Vec2 capAt = c + Polar(-Pi * 0.27f, r * 0.93f);
  Vec2 fuseStart = capAt + Polar(-Pi * 0.27f, r * 0.12f);
  std::vector<Vec2> fuse = BezierPoints(fuseStart, fuseStart + Vec2{-r * 0.05f, -r * 0.6f}, {s * 0.82f, s * 0.13f}, 28);
  // The same path is stroked three times, each time thinner, so the dark stroke survives as an
  // outline and the last one, shifted up and left, reads as a highlight.
  Fill(img, Polyline(fuse, 4.4f), Solid(Hex(0x3a2a1a)));
  Fill(img, Polyline(fuse, 3.2f), Linear({0, s * 0.1f}, {0, s * 0.4f}, {{0, Hex(0xe8c48a)}, {1, Hex(0xa77a44)}}));
  Fill(img, Translate(Polyline(fuse, 0.8f), {-0.8f, -0.8f}), Solid(Hex(0xfff0d0, 0.7f)));
  SphereLook look;
  look.light = Hex(0x6c7384);
  look.base = Hex(0x2a2e38);
  look.dark = Hex(0x191b21);
  look.rim = Hex(0x0b0c0f);
  look.outline = Hex(0x050608);
  look.gloss = 0.45f;
  DrawGlossyBall(img, c, r, look);
  // The cap goes on after the fuse and the ball to cover the place where they meet. Its tilt of
  // 0.22 Pi nearly follows the ball's edge there, since the tangent at -0.27 Pi lies at 0.5 - 0.27
  // = 0.23 Pi.
  Shape cap = RotateAbout(RoundRect(Rect::Around(capAt, r * 0.28f, r * 0.17f), 4), capAt, Pi * 0.22f);
  Fill(img, Grow(cap, 1.6f), Solid(Hex(0x0b0c0f)));
  Fill(img, cap, Linear(capAt + Vec2{-r * 0.2f, -r * 0.2f}, capAt + Vec2{r * 0.2f, r * 0.2f},
                        {{0, Hex(0xe3e7ee)}, {0.5f, Hex(0x9aa1ad)}, {1, Hex(0x5b616c)}}));
  // The spark hangs on the last fuse point, so moving the curve's end moves it too. At 128 pixels
  // the tip is at y = 16.6 and the rays are about 15.4 long, which leaves little more than a pixel
  // before the top edge would cut them.
  Spark(img, fuse.back(), s * 0.12f, Hex(0xfff5b0), Hex(0xff9a1a));
}

void PaintLineBomb(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.5f;
  SphereLook look;
  look.light = Hex(0x6fa0ff);
  look.base = Hex(0x243f9e);
  look.dark = Hex(0x182a70);
  look.rim = Hex(0x0c1440);
  look.outline = Hex(0x060b26);
  // The callback paints the decoration as part of drawing the ball. It captures `c`, `r` and `img`
  // by reference, so it may only run while this function is still active.
  DrawGlossyBall(img, c, r, look, [&] {
    // A glowing laser band across the middle, then the arrows riding on it.
    FillSoft(img, Intersect(RoundRect({c.x - r, c.y - r * 0.12f, c.x + r, c.y + r * 0.12f}, r * 0.1f), Circle(c, r)),
             Hex(0x5ff4ff, 0.55f), r * 0.1f);
    Shape arrow = DoubleArrow(c, r * 0.8f, r * 0.1f, r * 0.3f);
    FillSoft(img, arrow, Hex(0x7ff8ff, 0.7f), r * 0.09f);
    Fill(img, Grow(arrow, 1.6f), Solid(Hex(0x0a6e8c)));
    Fill(img, arrow, Linear({0, c.y - r * 0.3f}, {0, c.y + r * 0.3f},
                            {{0, Hex(0xffffff)}, {0.55f, Hex(0xcffbff)}, {1, Hex(0x7fe6ff)}}));
  });
}

void PaintColorBomb(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.5f;
  SphereLook grey;
  grey.light = Hex(0xffffff);
  grey.base = Hex(0xd0d0d0);
  grey.dark = Hex(0x8a8a8a);
  grey.rim = Hex(0x4a4a4a);
  // Used below as a brightness map rather than as a fill: each hue is multiplied by the grey found
  // at the same point.
  Paint shade = SphereShading(c, r, grey);
  // A spiral of hues, lit like any ball by multiplying with a grey ball's shading.
  Fill(img, Circle(c, r), Sweep(c, [&](float turn, float dist) {
         // `t` runs from 0 at the centre to 1 at the rim, and the hue shift of (1 - t) * 0.7 turns
         // is what bends the rays into a spiral. The hue can pass 1, for example 0.9 + 0.7 = 1.6
         // near the centre, so FromHsv has to wrap it.
         float t = dist / r;
         Color hue = FromHsv(turn + (1 - t) * 0.7f, 0.78f - 0.25f * (1 - t), 1.0f);
         // Sweep hands over only angle and distance, so the point is rebuilt from them before
         // asking the grey paint.
         Color light = shade(c + Polar(turn * 2 * Pi, dist));
         // The factor 1.1 makes up for some of the brightness lost in multiplying. A full channel
         // under full light comes to 1.1, and nothing here clamps it.
         return Color{hue.r * light.r * 1.1f, hue.g * light.g * 1.1f, hue.b * light.b * 1.1f, 1};
       }));
  FillSoft(img, Circle(c, r * 0.3f), Hex(0xffffff, 0.75f), r * 0.15f);
  Fill(img, Grow(Polygon(StarPoints(c, r * 0.36f, r * 0.12f, 4)), 1.0f), Solid(Hex(0xffffff, 0.95f)));
  DrawGloss(img, c, r, 0.55f, 1.0f);
  DrawRimOutline(img, c, r, Hex(0x2b0c4a, 0.95f), 3);
}

void PaintEnergy(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.36f;
  FillSoft(img, Circle(c, r * 1.05f), Hex(0x40c8ff, 0.6f), s * 0.07f);
  Fill(img, Circle(c, r), Radial(c + Vec2{-r * 0.15f, -r * 0.15f}, r * 1.1f,
                                 {{0, Hex(0xffffff)}, {0.3f, Hex(0xb8f4ff)}, {0.65f, Hex(0x2fb8ff)},
                                  {1, Hex(0x1a4fd8)}}));
  // Plasma bolts from the core to the glass, glow under a white-hot line.
  Rng rng(41);
  for (int i = 0; i < 6; ++i) {
    // Bolts are 60 degrees apart with a jitter of at most 0.3 radians, about 17 degrees, so two
    // neighbours still end at least 25 degrees apart.
    float a = i * 2 * Pi / 6 + rng.Uniform(-0.3f, 0.3f);
    std::vector<Vec2> bolt{c};
    for (int k = 1; k <= 6; ++k) {
      float along = r * 0.92f * k / 6;
      // The last point gets no wiggle and so ends exactly on the bolt's own angle, at 0.92 of the
      // radius. It also takes no random number, which makes six draws per bolt: one angle and five
      // wiggles.
      float wiggle = (k == 6) ? 0 : rng.Uniform(-0.22f, 0.22f);
      bolt.push_back(c + Polar(a + wiggle, along));
    }
    FillSoft(img, Polyline(bolt, 1.5f), Hex(0x9ff0ff, 0.8f), 2.5f);
    Fill(img, Polyline(bolt, 0.9f), Solid(Hex(0xffffff, 0.95f)));
    FillSoft(img, Circle(bolt.back(), 2.5f), Hex(0xffffff, 0.9f), 1.5f);
  }
  FillSoft(img, Circle(c, r * 0.28f), Hex(0xffffff, 0.95f), r * 0.12f);
  DrawGloss(img, c, r, 0.45f, 1.0f);
  Fill(img, Ring(c, r - 1.5f, 1.5f), Solid(Hex(0xd8fbff, 0.9f)));
  for (int i = 0; i < 6; ++i) {
    // The angle is drawn in a statement of its own because C++ doesn't fix the order in which
    // function arguments are evaluated; two draws inside one Polar call could swap between
    // compilers.
    float angle = rng.Uniform(0, 2 * Pi);
    Vec2 at = c + Polar(angle, rng.Uniform(r * 1.05f, s * 0.47f));
    Fill(img, Grow(Polygon(StarPoints(at, s * 0.035f, s * 0.01f, 4)), 0.4f), Solid(Hex(0xe8fdff)));
  }
}

void PaintRocket(Image& img) {
  float s = static_cast<float>(img.Width());
  float cx = s * 0.5f;
  // Flame first: it sits behind the body.
  Shape flame = Polygon(DropPoints({cx, s * 0.84f}, s * 0.09f));
  flame = RotateAbout(flame, {cx, s * 0.84f}, Pi);
  FillSoft(img, Grow(flame, 3), Hex(0xff7a1a, 0.65f), 4);
  Fill(img, flame, Linear({0, s * 0.75f}, {0, s * 0.99f}, {{0, Hex(0xfff4b0)}, {0.5f, Hex(0xffb030)}, {1, Hex(0xff5a10)}}));
  // Fins.
  Shape finL = Grow(Polygon({{cx - s * 0.12f, s * 0.5f}, {cx - s * 0.27f, s * 0.74f}, {cx - s * 0.26f, s * 0.8f},
                            {cx - s * 0.1f, s * 0.72f}}),
                    2.5f);
  // Mirroring about `cx` keeps the fins symmetrical. Their inner edges lie inside the hull, so the
  // body painted later hides the joints.
  Shape fins = Union(finL, MirrorX(finL, cx));
  Fill(img, Grow(fins, 2), Solid(Hex(0x4a0a10)));
  Fill(img, fins, PuffyShading(fins, 5, {{0, Hex(0x8a0e1a)}, {0.7f, Hex(0xe02a36)}, {1, Hex(0xff8a8a)}}));
  // Body: a pointed capsule.
  std::vector<Vec2> hull;
  for (int i = 0; i <= 40; ++i) {
    float t = static_cast<float>(i) / 40;
    float y = s * 0.08f + t * s * 0.7f;
    // The width grows from 0 at the tip to its full 0.155 s at t = 0.625, where t * 1.6 reaches 1.
    // Without the min the sine would fall again and pinch the lower body.
    float w = s * 0.155f * std::pow(std::sin(std::min(t * 1.6f, 1.0f) * Pi * 0.5f), 0.75f);
    // Narrows the tail: at t = 1 the factor is 1 - 0.15 * 1.4 = 0.79, so at 128 pixels the half
    // width drops from 19.8 to 15.7.
    if (t > 0.85f) w *= 1 - (t - 0.85f) * 1.4f;
    hull.push_back({cx + w, y});
  }
  // Walks back from tail to tip with x mirrored, so the points form one closed loop. The tip has
  // width 0 and therefore appears twice, as first and last point.
  for (int i = 40; i >= 0; --i) hull.push_back({2 * cx - hull[static_cast<size_t>(i)].x, hull[static_cast<size_t>(i)].y});
  Shape body = Polygon(hull);
  Fill(img, Grow(body, 2.2f), Solid(Hex(0x28202a)));
  Fill(img, body, PuffyShading(body, 14, {{0, Hex(0x8c93a3)}, {0.6f, Hex(0xd8dde6)}, {0.86f, Hex(0xf4f6fa)}, {1, White}}));
  // Red nose and belt.
  Shape nose = Intersect(body, HalfPlane({0, s * 0.28f}, {0, 1}));
  // Shaded from `body`, not `nose`, so the highlights run on across the colour change and the
  // straight cut gets no puffed edge of its own.
  Fill(img, nose, PuffyShading(body, 14, {{0, Hex(0x7a0a14)}, {0.6f, Hex(0xd8202c)}, {0.86f, Hex(0xf0444e)}, {1, Hex(0xff9a9a)}}));
  Fill(img, Intersect(body, RoundRect({0, s * 0.66f, s, s * 0.71f}, 0)), Solid(Hex(0xc81e2a)));
  // Porthole.
  Vec2 window{cx, s * 0.45f};
  Fill(img, Circle(window, s * 0.085f), Solid(Hex(0x3a3f4c)));
  Fill(img, Circle(window, s * 0.065f),
       Radial(window + Vec2{-2, -2}, s * 0.08f, {{0, Hex(0x9ae6ff)}, {0.6f, Hex(0x2f8cd8)}, {1, Hex(0x143c78)}}));
  FillSoft(img, Ellipse(window + Vec2{-s * 0.022f, -s * 0.025f}, s * 0.025f, s * 0.014f, -0.7f), Hex(0xffffff, 0.9f), 0.8f);
  std::vector<Vec2> shine = BezierPoints({cx - s * 0.09f, s * 0.25f}, {cx - s * 0.12f, s * 0.45f}, {cx - s * 0.09f, s * 0.62f}, 12);
  Fill(img, Polyline(shine, 1.4f), Solid(Hex(0xffffff, 0.55f)));
}

void PaintLineBombBooster(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.5f;
  SphereLook look;
  look.light = Hex(0xffa8f0);
  look.base = Hex(0xc02cc8);
  look.dark = Hex(0x8a1496);
  look.rim = Hex(0x520a60);
  look.outline = Hex(0x2e0436);
  DrawGlossyBall(img, c, r, look, [&] {
    Shape arrow = DoubleArrow(c, r * 0.82f, r * 0.11f, r * 0.32f);
    FillSoft(img, arrow, Hex(0xffe070, 0.7f), r * 0.08f);
    Fill(img, Grow(arrow, 1.6f), Solid(Hex(0x8a3a00)));
    Fill(img, arrow, Linear({0, c.y - r * 0.3f}, {0, c.y + r * 0.3f},
                            {{0, Hex(0xfffbe0)}, {0.5f, Hex(0xffd84a)}, {1, Hex(0xffa21a)}}));
    // At 0.42 r the stars sit above the shaft, just inside the heads, which begin at 0.82 r - 1.1
    // * 0.32 r = 0.468 r.
    for (float dx : {-0.42f, 0.42f}) {
      Vec2 at = c + Vec2{dx * r, -r * 0.4f};
      Fill(img, Grow(Polygon(StarPoints(at, r * 0.1f, r * 0.03f, 4)), 0.5f), Solid(Hex(0xfff6c0)));
    }
  });
}

void PaintRainbowBooster(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.5f;
  SphereLook grey;
  grey.light = Hex(0xffffff);
  grey.base = Hex(0xd8d8d8);
  grey.dark = Hex(0x959595);
  grey.rim = Hex(0x505050);
  Paint shade = SphereShading(c, r, grey);
  // Rainbow bands arching over the ball, from red on the outside to violet inside.
  Vec2 arcCentre = c + Vec2{0, r * 0.55f};
  Fill(img, Circle(c, r), [&](Vec2 p) {
    // The band is 0 up to 0.25 r from the arc centre and 1 from 1.3 r outwards. The ball's centre,
    // 0.55 r away, gets 0.3 / 1.05 = 0.29, while its top, 1.55 r away, is clamped to 1.
    float band = Clamp01((Length(p - arcCentre) - r * 0.25f) / (r * 1.05f));
    // Stopping at hue 0.8 keeps the inside violet; a full turn would come back round to red.
    Color hue = FromHsv(0.8f * (1 - band), 0.7f, 1.0f);
    Color light = shade(p);
    return Color{hue.r * light.r * 1.08f, hue.g * light.g * 1.08f, hue.b * light.b * 1.08f, 1};
  });
  Vec2 starAt = c + Vec2{0, r * 0.12f};
  Shape star = Grow(Polygon(StarPoints(starAt, r * 0.42f, r * 0.19f, 5)), 2);
  Fill(img, Grow(star, 2.2f), Solid(Hex(0x8a4a00)));
  Fill(img, star, PuffyShading(star, 7, {{0, Hex(0xd88a00)}, {0.7f, Hex(0xffd21c)}, {1, Hex(0xfffbe0)}}));
  // Gloss and rim come after the star so that it seems to lie under the glass. They are called
  // directly because this ball is filled with its own paint and not by DrawGlossyBall.
  DrawGloss(img, c, r, 0.5f, 1.0f);
  DrawRimOutline(img, c, r, Hex(0x3a1450, 0.95f), 3);
}

}  // namespace

// The painters take their scale from the image width alone, so these sprites have to stay square.
void AddBoosterSprites(SpriteList& out) {
  out.push_back(MakeSprite("bomb", 128, 128, PaintBomb));
  out.push_back(MakeSprite("line_bomb", 128, 128, PaintLineBomb));
  out.push_back(MakeSprite("color_bomb", 128, 128, PaintColorBomb));
  out.push_back(MakeSprite("booster_energy", 128, 128, PaintEnergy));
  out.push_back(MakeSprite("booster_rocket", 128, 128, PaintRocket));
  out.push_back(MakeSprite("booster_line_bomb", 128, 128, PaintLineBombBooster));
  out.push_back(MakeSprite("booster_rainbow", 128, 128, PaintRainbowBooster));
}

}  // namespace ArtGen
