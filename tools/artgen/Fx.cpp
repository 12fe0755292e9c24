// Effect textures: particles, glow, trail, aim-line strips and markers, target and hint circles.
// Most are white so the game can tint them per colour.
#include <cmath>
#include <string>

#include "Noise.h"
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

// Half the size is the true middle, because pixel centres sit at half-integers: for 64 pixels it
// is 32, between pixels 31 and 32.
Vec2 Centre(const Image& img) { return {img.Width() * 0.5f, img.Height() * 0.5f}; }

void PaintSoftDot(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f;
  // Alpha reaches zero exactly at the circle's radius, which is also the sprite's edge, so no rim
  // shows. The stops stay white throughout and only their alpha changes.
  Fill(img, Circle(c, r), Radial(c, r, {{0, Hex(0xffffff)}, {0.25f, Hex(0xffffff, 0.85f)}, {0.6f, Hex(0xffffff, 0.25f)},
                                        {1, Hex(0xffffff, 0)}}));
}

void PaintGlow(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f;
  Fill(img, Circle(c, r), [&](Vec2 p) {
    float t = Clamp01(Length(p - c) / r);
    // The exponential alone would leave about 0.007 at the rim, and the factor (1 - t) brings it
    // to zero. Halfway out the alpha is 0.287 * 0.5, about 0.14.
    return Hex(0xffffff, std::exp(-t * t * 5.0f) * (1 - t));
  });
}

void PaintSpark(Image& img) {
  // A streak: long along x so particles can stretch it along their motion.
  Vec2 c = Centre(img);
  float w = img.Width() * 0.5f, h = img.Height() * 0.5f;
  // The wide faint ellipse goes down first, so the thin solid one stays at full strength on top of
  // it.
  FillSoft(img, Ellipse(c, w * 0.85f, h * 0.3f), Hex(0xffffff, 0.5f), h * 0.2f);
  FillSoft(img, Ellipse(c, w * 0.7f, h * 0.12f), Hex(0xffffff), 1.0f);
}

void PaintTwinkle(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f;
  // The soft disc lies under both stars and fills the notches between their narrow arms with a
  // faint glow.
  FillSoft(img, Circle(c, r * 0.3f), Hex(0xffffff, 0.6f), r * 0.15f);
  Fill(img, Polygon(StarPoints(c, r * 0.95f, r * 0.13f, 4)), Solid(Hex(0xffffff)));
  Fill(img, Polygon(StarPoints(c, r * 0.5f, r * 0.1f, 4, -Pi / 4)), Solid(Hex(0xffffff, 0.8f)));
}

void PaintStarParticle(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f - 2;
  // Radius 0.92 r, growth 0.05 r and the shift of 0.05 r add up to at most 1.02 r. For a 64 pixel
  // sprite that is 30.6 from the centre, inside the 32 available.
  Shape star = Grow(Polygon(StarPoints(c + Vec2{0, r * 0.05f}, r * 0.92f, r * 0.42f, 5)), r * 0.05f);
  FillSoft(img, star, Hex(0xffffff, 0.5f), r * 0.08f);
  Fill(img, star, PuffyShading(star, r * 0.25f, {{0, Hex(0xc8c8d0)}, {0.8f, Hex(0xf4f4f8)}, {1, White}}));
}

void PaintShard(Image& img) {
  // A rock or ice chip with a light and a dark face.
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f - 2;
  // The points run clockwise from the upper left. The faces below pick corners by index, so
  // reordering this list would scramble them.
  std::vector<Vec2> pts{c + Vec2{-r * 0.2f, -r * 0.9f}, c + Vec2{r * 0.8f, -r * 0.3f}, c + Vec2{r * 0.55f, r * 0.7f},
                        c + Vec2{-r * 0.5f, r * 0.8f}, c + Vec2{-r * 0.85f, -r * 0.1f}};
  Shape shard = Grow(Polygon(pts), 1);
  Fill(img, shard, Solid(Hex(0xd8d8e0)));
  // The light face and the dark face meet at a shared inner point just off the centre. The two
  // triangles between them, on the right and on the left, keep the base grey.
  Fill(img, Intersect(Polygon({pts[0], pts[1], c + Vec2{r * 0.1f, r * 0.05f}, pts[4]}), shard), Solid(White));
  Fill(img, Intersect(Polygon({pts[2], pts[3], c + Vec2{r * 0.1f, r * 0.05f}}), shard), Solid(Hex(0xa8a8b4)));
}

void PaintPuff(Image& img) {
  // A soft smoke ball for clouds breaking up and dust.
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f;
  // The fixed seed makes the puff come out the same on each run.
  Noise noise(61);
  Fill(img, Circle(c, r), [&](Vec2 p) {
    float t = Clamp01(Length(p - c) / r);
    float n = noise.Fbm(p / (r * 0.35f), 3);
    // Noise moves the edge in and out: n above 0.5 acts like a larger radius and thins the smoke.
    // At t = 0.5, n = 0.5 gives a final alpha of about 0.78, while n = 0.9 gives about 0.40. The
    // edges are passed high to low, so the result falls from 1 at 0.35 to 0 at 1.
    float a = SmoothStep(1.0f, 0.35f, t + (n - 0.5f) * 0.5f);
    return Hex(0xffffff, a * 0.9f);
  });
}

void PaintRingParticle(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f;
  // The faint wide halo is painted before the crisp ring so that it cannot soften the ring's edge.
  FillSoft(img, Ring(c, r * 0.78f, r * 0.05f), Hex(0xffffff, 0.6f), r * 0.06f);
  Fill(img, Ring(c, r * 0.78f, r * 0.035f), Solid(White));
}

// Fades in from the tail (left, u = 0) to the head (right), soft across.
void PaintTrail(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  ForEachPixel(img, {0, 0, w, h}, [&](int x, int y, Vec2 p) {
    // Runs from 0 on the middle row to 1 at the top and bottom edges.
    float across = std::abs(p.y / h - 0.5f) * 2;
    float along = p.x / w;
    // The (1 - across) factor forces alpha to zero at both long edges, where the exponential alone
    // would still leave a visible border.
    float a = std::exp(-across * across * 4.0f) * (1 - across) * std::pow(along, 1.5f);
    float core = std::exp(-across * across * 30.0f);
    // The narrow core adds up to half again along the middle. Halfway along the centre line this
    // gives 0.354 + 0.25, about 0.60; at the head the sum passes 1 and is clamped.
    img.Blend(x, y, White, Clamp01(a + core * along * 0.5f));
  });
}

// One dot per tile, repeating along u: the aim line scrolls its texture offset over it.
void PaintAimLine(Image& img) {
  // Sizes come from the height alone, so a wider tile spaces the dots further apart without
  // stretching them. The dot has to stay clear of the left and right edges, or the repeat would
  // show a seam.
  float h = static_cast<float>(img.Height());
  Vec2 c = Centre(img);
  FillSoft(img, Circle(c, h * 0.24f), Hex(0xffffff, 0.45f), h * 0.08f);
  Fill(img, Circle(c, h * 0.2f), Radial(c + Vec2{-h * 0.05f, -h * 0.05f}, h * 0.25f, {{0, White}, {1, Hex(0xe8ecf8)}}));
}

void PaintAimDot(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f;
  FillSoft(img, Circle(c, r * 0.6f), Hex(0xffffff, 0.4f), r * 0.15f);
  // The gradient's centre sits up and to the left of the dot's own, which makes the flat disc look
  // like a lit ball.
  Fill(img, Circle(c, r * 0.5f), Radial(c + Vec2{-r * 0.12f, -r * 0.12f}, r * 0.6f, {{0, White}, {1, Hex(0xdfe6f5)}}));
}

// Bright glint marking a bounce or the end point of the aim line.
void PaintAimMarker(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f;
  FillSoft(img, Circle(c, r * 0.45f), Hex(0xffffff, 0.45f), r * 0.2f);
  Fill(img, Ring(c, r * 0.62f, r * 0.06f), Solid(Hex(0xffffff, 0.85f)));
  Fill(img, Polygon(StarPoints(c, r * 0.55f, r * 0.12f, 4)), Solid(White));
  Fill(img, Circle(c, r * 0.16f), Solid(White));
}

// One colour of aim line: name becomes part of the sprite names, core is the pale middle and body
// the full colour around it.
struct RayTint {
  const char* name;
  Color core;
  Color body;
};

// These entries must outlive the painters, since AddFxSprites gives its lambdas pointers into this
// array.
const RayTint RayTints[] = {
    {"blue", Hex(0xd8f0ff), Hex(0x3aa0ff)},   {"green", Hex(0xe0ffd8), Hex(0x3cd040)},
    {"yellow", Hex(0xfffbd8), Hex(0xffd21c)}, {"red", Hex(0xffe0dc), Hex(0xff3a40)},
    {"white", Hex(0xffffff), Hex(0xd0dcf0)},
};

// The centre line of a coloured aim line: a hot core in a coloured glow, the same all along u.
void PaintRayCentre(Image& img, const RayTint& tint) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  ForEachPixel(img, {0, 0, w, h}, [&](int x, int y, Vec2 p) {
    float across = std::abs(p.y / h - 0.5f) * 2;
    float glow = std::exp(-across * across * 6.0f) * (1 - across);
    // Solid up to 0.1 and gone by 0.22, which in a 32 pixel high strip is 1.6 and 3.5 pixels from
    // the middle.
    float core = SmoothStep(0.22f, 0.1f, across);
    // The glow goes first because the core has to cover it completely along the middle.
    img.Blend(x, y, tint.body, glow * 0.7f);
    img.Blend(x, y, tint.core, core);
  });
}

// The body of a coloured aim line: round beads along u, tileable, in the colour.
void PaintRayBody(Image& img, const RayTint& tint) {
  float h = static_cast<float>(img.Height());
  float w = static_cast<float>(img.Width());
  for (int i = 0; i < 2; ++i) {
    // Beads at one and three quarters of the width keep even spacing across the seam: at 64 pixels
    // they sit at 16 and 48, and the next tile's first lands at 80.
    Vec2 c{w * (0.25f + i * 0.5f), h * 0.5f};
    FillSoft(img, Circle(c, h * 0.3f), WithAlpha(tint.body, 0.5f), h * 0.08f);
    Fill(img, Circle(c, h * 0.24f),
         Radial(c + Vec2{-h * 0.07f, -h * 0.07f}, h * 0.3f, {{0, tint.core}, {0.6f, Mix(tint.core, tint.body, 0.5f)}, {1, tint.body}}));
  }
}

void PaintTargetCircle(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f - 3;
  FillSoft(img, Ring(c, r - 3, 2.5f), Hex(0xffffff, 0.5f), 2.5f);
  Fill(img, DashedRing(c, r - 3, 2.6f, 16, 0.55f), Solid(White));
  // The tint grows from nothing at the centre towards the rim, so whatever lies under the circle
  // stays visible.
  Fill(img, Circle(c, r * 0.7f), Radial(c, r * 0.7f, {{0, Hex(0xffffff, 0)}, {0.7f, Hex(0xffffff, 0.05f)}, {1, Hex(0xffffff, 0.22f)}}));
}

void PaintHintCircle(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f - 3;
  FillSoft(img, Ring(c, r - 4, 3.0f), Hex(0xffffff, 0.55f), 3.5f);
  Fill(img, Ring(c, r - 4, 2.2f), Solid(White));
  // Same idea as the target circle's fill, but stronger at the rim and reaching almost to the
  // ring.
  Fill(img, Circle(c, r - 6), Radial(c, r - 6, {{0, Hex(0xffffff, 0)}, {0.75f, Hex(0xffffff, 0.06f)}, {1, Hex(0xffffff, 0.3f)}}));
}

// The launcher's swap ring: four coloured quarter arcs around the shots-left label.
void PaintSwapRing(Image& img) {
  Vec2 c = Centre(img);
  // The 14 pixel margin holds the outer half of the band, its dark outline and the shadow.
  float r = img.Width() * 0.5f - 14;
  const Color quarters[] = {Hex(0x3aa0ff), Hex(0x3cd040), Hex(0xffd21c), Hex(0xff3a40)};
  Shadow(img, Ring(c, r, 9), {0, 4}, 4, Hex(0x000000, 0.35f));
  for (int i = 0; i < 4; ++i) {
    // Angles grow clockwise from twelve o'clock, since y points down. Each arc gives up 0.12
    // radians at both ends, leaving 0.24 between neighbours, about 27 pixels at this radius before
    // the outline.
    float a0 = -Pi / 2 + i * Pi / 2 + 0.12f, a1 = a0 + Pi / 2 - 0.24f;
    Shape arc = Arc(c, r, 8, a0, a1);
    // The grown dark arc is painted first, so the coloured one on top leaves a 2.5 unit rim
    // showing.
    Fill(img, Grow(arc, 2.5f), Solid(Hex(0x0c1030)));
    Fill(img, arc, Solid(quarters[i]));
    Fill(img, Intersect(arc, Ring(c, r - 3, 3)), Solid(Hex(0xffffff, 0.35f)));
  }
}

// One white quarter of that ring, from twelve to three o'clock, for tinting and rotating.
void PaintSwapQuarter(Image& img) {
  Vec2 c = Centre(img);
  float r = img.Width() * 0.5f - 14;
  // Same radius, thickness and angles as the i = 0 arc in PaintSwapRing. Change them together, or
  // the quarter will no longer line up with the ring.
  Shape arc = Arc(c, r, 8, -Pi / 2 + 0.12f, -0.12f);
  Fill(img, Grow(arc, 2.5f), Solid(Hex(0x0c1030, 0.8f)));
  Fill(img, arc, Solid(White));
  Fill(img, Intersect(arc, Ring(c, r + 3, 3)), Solid(Hex(0xd8deee)));
}

}  // namespace

void AddFxSprites(SpriteList& out) {
  out.push_back(MakeSprite("particle_dot", 64, 64, PaintSoftDot));
  out.push_back(MakeSprite("particle_spark", 64, 16, PaintSpark));
  out.push_back(MakeSprite("particle_twinkle", 64, 64, PaintTwinkle));
  out.push_back(MakeSprite("particle_star", 64, 64, PaintStarParticle));
  out.push_back(MakeSprite("particle_shard", 48, 48, PaintShard));
  out.push_back(MakeSprite("particle_puff", 96, 96, PaintPuff));
  out.push_back(MakeSprite("particle_ring", 128, 128, PaintRingParticle));
  out.push_back(MakeSprite("glow", 128, 128, PaintGlow));
  out.push_back(MakeSprite("trail", 128, 32, PaintTrail));
  out.push_back(MakeSprite("aim_line", 32, 32, PaintAimLine));
  out.push_back(MakeSprite("aim_dot", 32, 32, PaintAimDot));
  out.push_back(MakeSprite("aim_marker", 64, 64, PaintAimMarker));
  for (const RayTint& tint : RayTints) {
    // The lambdas copy this pointer into the static table, so they do not depend on the loop's own
    // variable.
    const RayTint* t = &tint;
    // Each tint adds two sprites; blue gives aim_line_blue_center and aim_line_blue.
    out.push_back(MakeSprite(std::string("aim_line_") + tint.name + "_center", 64, 32,
                             [t](Image& img) { PaintRayCentre(img, *t); }));
    out.push_back(MakeSprite(std::string("aim_line_") + tint.name, 64, 32, [t](Image& img) { PaintRayBody(img, *t); }));
  }
  out.push_back(MakeSprite("target_circle", 128, 128, PaintTargetCircle));
  out.push_back(MakeSprite("swap_ring", 256, 256, PaintSwapRing));
  out.push_back(MakeSprite("swap_ring_quarter", 256, 256, PaintSwapQuarter));
  out.push_back(MakeSprite("hint_circle", 128, 128, PaintHintCircle));
}

}  // namespace ArtGen
