// Blockers: stone, iron (lava stone), clone (void) and sticky bubbles.
#include <cmath>

#include "Noise.h"
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

// A rough, chipped rock outline: a wobbling circle with a few flat bites taken out of it.
struct Chip {
  // Angle is the middle of the bite and width its half-width, both in radians; depth is a fraction
  // of the rock's radius.
  float angle, width, depth;
};

// The chips are kept beside the outline so that a painter can draw the broken faces exactly where
// the bites were taken.
struct Rock {
  Shape outline;
  std::vector<Chip> chips;
};

// Builds the outline as a polygon of 120 points around the centre. Each point starts near the full
// radius, is moved a little by noise, and is pulled inwards where a chip covers its angle.
Rock RockOutline(Vec2 c, float r, uint32_t seed) {
  Noise noise(seed);
  Rng rng(seed);
  Rock rock;
  // The chips start about 120 degrees apart and shift by 0.2 to 1.6 radians. Neighbours stay at
  // least 0.67 radians apart, more than two half-widths of 0.32, so bites never overlap.
  for (int i = 0; i < 3; ++i)
    rock.chips.push_back({i * Pi * 0.67f + rng.Uniform(0.2f, 1.6f), rng.Uniform(0.18f, 0.32f), rng.Uniform(0.07f, 0.12f)});
  std::vector<Vec2> pts;
  const int samples = 120;
  for (int i = 0; i < samples; ++i) {
    float a = 2 * Pi * i / samples;
    // One turn covers 7 noise units and the noise repeats after 7, so the outline closes without a
    // step at angle 0.
    float wobble = noise.Tiled({a / (2 * Pi) * 7, 0.5f}, 7) - 0.5f;
    float radius = r * (0.96f + wobble * 0.07f);
    for (const Chip& chip : rock.chips) {
      // The remainder gives the shorter way round: 6.2 against a chip at 0.2 is 0.28 radians, not
      // 6.
      float da = std::abs(std::remainder(a - chip.angle, 2 * Pi));
      // The bite is deepest in its middle and fades evenly to nothing at its width. With depth 0.1
      // and width 0.3, an angle 0.15 away loses 0.05 of the radius.
      radius -= r * chip.depth * std::max(0.0f, 1 - da / chip.width);
    }
    pts.push_back(c + Polar(a, radius));
  }
  rock.outline = Polygon(std::move(pts));
  return rock;
}

// A jagged crack from the rim towards the middle.
std::vector<Vec2> CrackPath(Vec2 c, float r, float angle, float length, Rng& rng) {
  std::vector<Vec2> pts;
  Vec2 p = c + Polar(angle, r);
  // Adding Pi turns the heading towards the centre, and the random part tilts it by up to 20
  // degrees.
  float heading = angle + Pi + rng.Uniform(-0.35f, 0.35f);
  pts.push_back(p);
  int steps = 5;
  for (int i = 0; i < steps; ++i) {
    // Each turn adds to the last heading, so the crack wanders instead of zigzagging around a
    // straight line.
    heading += rng.Uniform(-0.6f, 0.6f);
    p = p + Polar(heading, length / steps);
    pts.push_back(p);
  }
  return pts;
}

void PaintStone(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 2;
  Rock rock = RockOutline(c, r, 11);
  const Shape& body = rock.outline;
  Noise grain(12);
  SphereLook look;
  look.light = Hex(0xe6e9ee);
  look.base = Hex(0x8f96a0);
  look.dark = Hex(0x535962);
  look.rim = Hex(0x2a2d33);
  Paint sphere = SphereShading(c, r, look);
  Fill(img, body, [&](Vec2 p) {
    Color col = sphere(p);
    // Coarse patches come from noise stretched over 16 pixels and fine specks from 3. The offset
    // makes the specks sample another part of the same noise.
    float mottle = grain.Fbm(p / 16.0f, 4);
    float fine = grain.Fbm(p / 3.0f + Vec2{40, 40}, 2);
    col = mottle > 0.5f ? Lighter(col, (mottle - 0.5f) * 0.3f) : Darker(col, (0.5f - mottle) * 0.35f);
    col = Darker(col, SmoothStep(0.6f, 0.8f, fine) * 0.14f);
    // The edges run from high to low, so the lightening grows as the noise falls. Dark specks need
    // values above 0.6, so the two never meet.
    return Lighter(col, SmoothStep(0.32f, 0.18f, fine) * 0.1f);
  });
  // Each bite shows a flat broken face: lit when it faces the upper left, shadowed otherwise.
  const Vec2 towardLight = Normalize({-1, -1.3f});
  for (const Chip& chip : rock.chips) {
    // A deeper bite shows a taller face: depth 0.07 puts its inner edge near 0.77 of the radius,
    // 0.12 near 0.64.
    float a = chip.angle, w = chip.width, inner = 0.95f - chip.depth * 2.6f;
    std::vector<Vec2> face{c + Polar(a - w, r * 0.95f), c + Polar(a, r * (0.97f - chip.depth)),
                           c + Polar(a + w, r * 0.95f), c + Polar(a + w * 0.3f, r * inner),
                           c + Polar(a - w * 0.4f, r * (inner + 0.03f))};
    float facing = Dot(Polar(a), towardLight);
    // Opacity grows with the angle to the light either way: 0.6 for a face turned fully towards
    // it, 0.5 for one turned fully away.
    Color tone = facing > 0 ? Hex(0xf2f4f8, 0.35f + 0.25f * facing) : Hex(0x22252b, 0.3f - 0.2f * facing);
    Fill(img, Intersect(Polygon(face), body), Solid(tone));
  }
  Rng rng(13);
  for (int i = 0; i < 4; ++i) {
    float a = rng.Uniform(0, 2 * Pi);
    std::vector<Vec2> crack = CrackPath(c, r * 0.95f, a, r * rng.Uniform(0.35f, 0.6f), rng);
    std::vector<Vec2> lip = crack;
    // The light lip is the crack moved down and right. It is drawn first, so the dark crack covers
    // all but its far edge.
    for (Vec2& p : lip) p = p + Vec2{1.3f, 1.3f};
    Fill(img, Intersect(Polyline(lip, 1.0f), body), Solid(Hex(0xe8ebf0, 0.5f)));
    Fill(img, Intersect(Polyline(crack, 1.2f), body), Solid(Hex(0x2a2d34, 0.9f)));
  }
  // Light catching the upper-left edge gives the rock its thickness.
  Fill(img, Intersect(Outline(body, 3.5f), body), [&](Vec2 p) {
    float facing = Dot(Normalize(p - c), towardLight);
    return Hex(0xffffff, 0.4f * SmoothStep(0.2f, 0.9f, facing));
  });
  DrawGloss(img, c, r, 0.1f, 0.3f);
  // The outline goes on last, over cracks and gloss, and may reach at most half a pixel beyond the
  // body.
  Fill(img, Intersect(Outline(body, 1.6f), Grow(body, 0.5f)), Solid(Hex(0x24272e, 0.95f)));
}

void PaintIron(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 2;
  // Only the outline is used here, so the bites stay as plain dents without broken faces.
  Shape rock = RockOutline(c, r, 21).outline;
  Noise grain(22);
  SphereLook look;
  look.light = Hex(0x8c93a3);
  look.base = Hex(0x3d414b);
  look.dark = Hex(0x272a31);
  look.rim = Hex(0x121317);
  look.bounce = 0.6f;
  Paint sphere = SphereShading(c, r, look);
  Fill(img, rock, [&](Vec2 p) {
    Color col = sphere(p);
    float n = grain.Fbm(p / 7.0f, 5);
    // Darkening is stronger than lightening, which keeps the crust dark: noise of 0.7 lightens by
    // 0.036, while 0.3 darkens by 0.1.
    return n > 0.5f ? Lighter(col, (n - 0.5f) * 0.18f) : Darker(col, (0.5f - n) * 0.5f);
  });
  // Glowing cracks: a network grown from the middle, glow first, hot core last.
  Rng rng(23);
  std::vector<std::vector<Vec2>> cracks;
  // Five cracks start 72 degrees apart, each shifted by at most 17 degrees, so they cannot swap
  // places or bunch on one side.
  for (int i = 0; i < 5; ++i) {
    float a = i * 2 * Pi / 5 + rng.Uniform(-0.3f, 0.3f);
    std::vector<Vec2> path{c + Polar(a, r * 0.08f)};
    Vec2 p = path.back();
    float heading = a;
    for (int k = 0; k < 6; ++k) {
      heading += rng.Uniform(-0.55f, 0.55f);
      p = p + Polar(heading, r * 0.16f);
      path.push_back(p);
      // After its third step a crack forks with a chance of 70 percent, to a random side.
      if (k == 2 && rng.Uniform() < 0.7f) {
        float side = heading + (rng.Uniform() < 0.5f ? -0.9f : 0.9f);
        cracks.push_back({p, p + Polar(side, r * 0.18f), p + Polar(side + 0.3f, r * 0.32f)});
      }
    }
    cracks.push_back(path);
  }
  // The cracks are painted on their own layer, which is clipped to the rock once. Each pass covers
  // all cracks, so no crack's glow lies over another's hot core.
  Image glow(img.Width(), img.Height());
  for (const auto& path : cracks) FillSoft(glow, Polyline(path, 2.5f), Hex(0xff5a0a, 0.6f), 4.5f);
  for (const auto& path : cracks) Fill(glow, Polyline(path, 1.9f), Hex(0xff8a1a));
  for (const auto& path : cracks) Fill(glow, Polyline(path, 0.8f), Hex(0xffe08a));
  FillSoft(glow, Circle(c, r * 0.16f), Hex(0xffc040, 0.9f), 3.0f);
  Fill(glow, Circle(c, r * 0.07f), Hex(0xfff2c0));
  ForEachPixel(img, {0, 0, s, s}, [&](int x, int y, Vec2 p) {
    // The distance is negative inside the rock. The glow is absent up to 1 pixel from the edge and
    // full from 2 pixels in, which leaves a dark rim.
    float inside = Clamp01(0.5f - rock.distance(p) - 1.5f);
    const Image::Pixel& g = glow.At(x, y);
    // The layer's colours are stored multiplied by alpha, so they are divided by it before
    // blending. The check on alpha also keeps that division from meeting zero.
    if (g.a > 0 && inside > 0) img.Blend(x, y, {g.r / g.a, g.g / g.a, g.b / g.a, 1}, g.a * inside);
  });
  DrawGloss(img, c, r, 0.2f, 0.9f);
  Fill(img, Intersect(Outline(rock, 1.6f), Grow(rock, 0.5f)), Solid(Hex(0x0a0b0d)));
}

void PaintSticky(Image& img) {
  float s = static_cast<float>(img.Width());
  // The ball sits high and small to leave room for the drips. At 128 pixels the longest one's drop
  // ends near 124.
  Vec2 c{s * 0.5f, s * 0.45f};
  float r = s * 0.4f;
  Shape goo = Circle(c, r);
  // Drips hang from the lower half; each ends in a rounder drop.
  struct Drip {
    // All three are fractions of the ball's radius; x and length are measured from its centre.
    float x, length, width;
  };
  const Drip drips[] = {{-0.55f, 0.88f, 0.13f}, {-0.12f, 1.04f, 0.16f}, {0.3f, 0.98f, 0.12f}, {0.62f, 0.78f, 0.1f}};
  for (const Drip& d : drips) {
    // The drip starts inside the ball, so the smooth union has an overlap to blend and no gap can
    // show.
    Vec2 top{c.x + d.x * r, c.y + r * 0.3f};
    Vec2 end{top.x, c.y + d.length * r};
    goo = SmoothUnion(goo, Capsule(top, end, d.width * r), 6);
    goo = SmoothUnion(goo, Circle(end + Vec2{0, d.width * r * 0.3f}, d.width * r * 1.35f), 4);
  }
  Fill(img, goo,
       PuffyShading(goo, 18, {{0.0f, Hex(0x0f5a12)}, {0.4f, Hex(0x2e9a24)}, {0.78f, Hex(0x5fd13a)},
                              {0.88f, Hex(0x7fe34f)}, {1.0f, Hex(0xd8ffb0)}}));
  // Trapped air bubbles make it read as goo rather than a green ball.
  Rng rng(31);
  for (int i = 0; i < 7; ++i) {
    float angle = rng.Uniform(0, 2 * Pi);
    // Centres stay within 0.7 of the radius and bubbles within 0.11, so none crosses the edge of
    // the ball.
    Vec2 at = c + Polar(angle, r * rng.Uniform(0.15f, 0.7f));
    float br = r * rng.Uniform(0.05f, 0.11f);
    Fill(img, Ring(at, br, 1.1f), Solid(Hex(0xc8ff9a, 0.55f)));
    Fill(img, Circle(at + Vec2{-br * 0.35f, -br * 0.35f}, br * 0.3f), Solid(Hex(0xffffff, 0.7f)));
  }
  DrawGloss(img, c, r, 0.55f, 1.0f);
  for (const Drip& d : drips) {
    // This repeats the drop centre used when the shape was built, and both have to change together
    // or the highlights drift off the drops.
    Vec2 end{c.x + d.x * r, c.y + d.length * r + d.width * r * 0.3f};
    FillSoft(img, Ellipse(end + Vec2{-d.width * r * 0.45f, -d.width * r * 0.4f}, d.width * r * 0.35f,
                          d.width * r * 0.22f, -0.7f),
             Hex(0xffffff, 0.85f), 0.8f);
  }
  Fill(img, Intersect(Outline(goo, 1.5f), Grow(goo, 0.5f)), Solid(Hex(0x0a3a0c, 0.95f)));
}

void PaintClone(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.5f;
  // A soap-film body: clear in the middle, thicker and iridescent towards the rim.
  Fill(img, Circle(c, r), Sweep(c, [&](float turn, float dist) {
         float t = Clamp01(dist / r);
         // The hue goes round once per turn, so the colours meet where the turn wraps.
         Color film = FromHsv(turn * 1.0f + t * 0.6f + 0.55f, 0.45f, 1.0f);
         Color body = Mix(Hex(0xd9d2ff), film, SmoothStep(0.55f, 1.0f, t) * 0.8f);
         // The cube keeps the middle clear: opacity is 0.22 at the centre, about 0.29 halfway out
         // and 0.77 at the rim.
         return WithAlpha(body, 0.22f + 0.55f * std::pow(t, 3.0f));
       }));
  FillSoft(img, Circle(c + Vec2{r * 0.1f, r * 0.14f}, r * 0.55f), Hex(0x7b6bd8, 0.16f), r * 0.2f);
  Fill(img, DashedRing(c, r * 0.66f, r * 0.06f, 12, 0.55f, 0.02f), Hex(0xffffff, 0.92f));
  Fill(img, Translate(DashedRing(c, r * 0.66f, r * 0.06f, 12, 0.55f, 0.02f), {0, 1.5f}), Hex(0x5b4bb8, 0.35f));
  // Two overlapping small circles: the "copy" mark in the middle.
  Fill(img, Ring(c + Vec2{-r * 0.1f, -r * 0.08f}, r * 0.2f, r * 0.045f), Hex(0xffffff, 0.9f));
  Fill(img, Ring(c + Vec2{r * 0.12f, r * 0.1f}, r * 0.2f, r * 0.045f), Hex(0xffffff, 0.9f));
  DrawGloss(img, c, r, 0.55f, 1.0f);
  Fill(img, Ring(c, r - 1.4f, 1.4f), Hex(0xf4f0ff, 0.9f));
  Fill(img, Ring(c, r - 3.6f, 0.9f), Hex(0x4a3aa0, 0.35f));
}

}  // namespace

// The painters take their scale from the width alone, so these sprites have to be square.
void AddBlockerSprites(SpriteList& out) {
  out.push_back(MakeSprite("stone", 128, 128, PaintStone));
  out.push_back(MakeSprite("iron", 128, 128, PaintIron));
  out.push_back(MakeSprite("clone", 128, 128, PaintClone));
  out.push_back(MakeSprite("sticky", 128, 128, PaintSticky));
}

}  // namespace ArtGen
