// Level map: the round level buttons in their states and the landscape tiles the map scrolls
// over, with the road through the buttons' places.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "Shading.h"
#include "Sprite.h"
#include "progression/MapPath.h"

namespace ArtGen {
namespace {

// Colours and flags for one state of a level button. A halo with zero alpha is skipped, and lock
// decides whether PaintMapButton adds the padlock.
struct MapButtonStyle {
  SphereLook face;
  Color ringLight, ringDark, halo;
  bool lock;
};

// Gives the ball an outline of zero alpha, because PaintMapButton frames it with its own ring.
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

// Sizes everything but the 2 pixel outlines from the image width, so it needs a square sprite: at
// 180 wide the centre is (90, 84.6) and r is 64.8. The centre sits a little above the middle to
// leave room for the shadow below. The layers go from back to front: halo, shadow, ring, ball,
// padlock, gloss.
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
    // A small padlock on the lower right of the ball, clear of the number.
    const float q = r * 0.8f;
    // Here y grows downwards, so l lies below and to the right of the ball's centre, and the arc
    // from Pi to 2 Pi is the upper half of a circle. The shackle's legs end q * 0.02 below l while
    // the body starts q * 0.02 above it, so the two overlap and the union has no gap.
    Vec2 l = c + Vec2{r * 0.6f, r * 0.38f};
    Shape shackle = Union(Arc(l + Vec2{0, -q * 0.12f}, q * 0.2f, q * 0.07f, Pi, 2 * Pi),
                          Union(Capsule(l + Vec2{-q * 0.2f, -q * 0.12f}, l + Vec2{-q * 0.2f, q * 0.02f}, q * 0.07f),
                                Capsule(l + Vec2{q * 0.2f, -q * 0.12f}, l + Vec2{q * 0.2f, q * 0.02f}, q * 0.07f)));
    Shape body = RoundRect({l.x - q * 0.36f, l.y - q * 0.02f, l.x + q * 0.36f, l.y + q * 0.46f}, q * 0.1f);
    Shape lock = Union(shackle, body);
    Fill(img, Translate(Grow(lock, 2), {0, 2}), Solid(Hex(0x000000, 0.3f)));
    Fill(img, Grow(lock, 2), Solid(Hex(0x2a2d36)));
    Fill(img, lock, PuffyShading(lock, q * 0.08f, {{0, Hex(0x9a6410)}, {0.7f, Hex(0xf4c440)}, {1, Hex(0xfff4c0)}}));
    Fill(img, Circle(l + Vec2{0, q * 0.2f}, q * 0.07f), Solid(Hex(0x2a2d36)));
  }
  // The gloss comes last so that it lies over ball and padlock alike; painted earlier, it would be
  // hidden wherever the padlock meets it.
  DrawGloss(img, c, r * 0.96f, style.face.gloss, 0.9f);
}

// The pin that hovers over the current level.
void PaintMarker(Image& img) {
  const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // The head takes its size from the width, but the tip hangs from the height: at 120 by 150 the
  // centre is (60, 55.2), r is 43.2 and the tip ends at y = 140.4.
  const Vec2 c{w * 0.5f, w * 0.46f};
  const float r = w * 0.36f;
  Shape tip = Polygon({{c.x - r * 0.7f, c.y + r * 0.55f}, {c.x + r * 0.7f, c.y + r * 0.55f}, {c.x, h - w * 0.08f}});
  // Joining head and tip into one shape first lets the shadow, outline and shading follow a single
  // contour, with the joint rounded off.
  Shape pin = SmoothUnion(Circle(c, r), tip, r * 0.35f);
  Shadow(img, pin, {0, w * 0.04f}, w * 0.03f, Hex(0x000000, 0.4f));
  Fill(img, Grow(pin, 3), Solid(Hex(0x4a0810)));
  Fill(img, pin, PuffyShading(pin, r * 0.4f, {{0, Hex(0x9a1020)}, {0.7f, Hex(0xf03a44)}, {1, Hex(0xffa098)}}));
  Fill(img, Circle(c, r * 0.64f), Solid(Hex(0x7a0c18)));
  Fill(img, Circle(c, r * 0.58f), Radial(c + Vec2{-r * 0.2f, -r * 0.2f}, r * 0.7f, {{0, White}, {1, Hex(0xffe8d0)}}));
  Shape star = Polygon(StarPoints(c, r * 0.48f, r * 0.2f, 5));
  Fill(img, Grow(star, 1.5f), Solid(Hex(0x9a5a00)));
  Fill(img, star, PuffyShading(star, r * 0.12f, {{0, Hex(0xe09000)}, {1, Hex(0xfff080)}}));
  FillSoft(img, Ellipse(c + Vec2{-r * 0.42f, -r * 0.5f}, r * 0.22f, r * 0.12f, -0.6f), Hex(0xffffff, 0.7f), 2);
}

// ---- landscape tiles --------------------------------------------------------------------------
//
// One tile spans MapPath::kTileRows rows of the map. Its road passes through the button places the
// game uses (MapPath), so the buttons stand on it; a river runs along the top and bottom edges, so
// tiles of different lands meet at its banks, and the road crosses it on a bridge.

struct LandLook {
  // PaintGround blends between the dark and the light grass by noise; the patch colour tints only
  // the spots where that noise rises above 0.62.
  Color grassLight, grassDark, grassPatch;
  Color roadLight, roadDark, roadEdge;
  Color water, waterLight;
  // Each kind of tree uses the accent differently: as dots on a round crown, as a patch near the
  // tip of each pine tier, or as one spot on top of a cactus.
  Color crownLight, crownDark, crownAccent;  // tree crowns
  Color trunk;
  Color flowerA, flowerB;
  enum class Tree { Round, Pine, Cactus } tree;
  // Seeds both the ground noise and the scattering, so a new value changes the grass and moves the
  // props of that land.
  uint32_t seed;
};

// Map units and tile pixels are the same size here; TilePixel only shifts the origin and flips y.
constexpr float kTileW = Quorrel::MapPath::kTileWidth;
constexpr float kTileH = Quorrel::MapPath::kTileHeight;

// The bridge's half width, posts included; a bridge stands on a bend of the road (the river runs
// along the tile edges, where the road turns up a row).
constexpr float kBridgeHalfWidth = 64;
// The bends swing out past the outer columns only as far as keeps a bridge on one of them, and
// so the road, wholly on the screen (the map is as wide as the tile).
constexpr float kEdgeMargin = 10;
// What remains between the outer column, 2.5 spacings from the middle, and the screen edge once
// the bridge and the margin are taken off. A tile 1000 wide with columns 150 apart, for example,
// would give 500 - 375 - 64 - 10 = 51.
constexpr float kBendSwing = kTileW * 0.5f - Quorrel::MapPath::kColumnSpacing * 2.5f - kBridgeHalfWidth - kEdgeMargin;
static_assert(kBendSwing > 0, "the outer columns leave no room for a bridge at the screen edge");

// A map point (x from the centre, y up from the tile's bottom) in tile pixels.
Vec2 TilePixel(float x, float yUp) { return {x + kTileW * 0.5f, kTileH - yUp}; }

// The point's y counts from the middle of its row, hence the added half row. RoadLine also asks
// for cells just outside the tile, whose pixels then fall above or below the image.
Vec2 ButtonPixel(int cell, int k) {
  const Quorrel::MapPath::Point p = Quorrel::MapPath::ButtonInCell(cell, k);
  return TilePixel(p.x, (static_cast<float>(cell) + 0.5f) * Quorrel::MapPath::kRowHeight + p.y);
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the curve. The slope at p1 is half of p2
// - p0, which the neighbouring piece shares at that point, so the pieces join without a kink.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

// The road's centre line through cells first … last, densely sampled; each bend swings out a
// little past the outer column.
std::vector<Vec2> RoadLine(int first, int last) {
  // Key points in walking order: for each cell its buttons and then one bend, and finally the
  // first button of the cell after last. The curve passes through all of them, which is what puts
  // the road under the buttons.
  std::vector<Vec2> keys;
  for (int cell = first; cell <= last; ++cell) {
    for (int k = 0; k < Quorrel::MapPath::kButtonsPerRow; ++k) keys.push_back(ButtonPixel(cell, k));
    const Vec2 end = ButtonPixel(cell, Quorrel::MapPath::kButtonsPerRow - 1);
    const Vec2 next = ButtonPixel(cell + 1, 0);
    // A row that ends right of the tile's middle bends to the right, any other to the left. The
    // bend sits halfway in height between this row's last button and the next row's first.
    const float out = end.x > kTileW * 0.5f ? kBendSwing : -kBendSwing;
    keys.push_back({end.x + out, (end.y + next.y) * 0.5f});
  }
  keys.push_back(ButtonPixel(last + 1, 0));
  std::vector<Vec2> line;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    // At both ends of the road a neighbour is missing, so the end key stands in for it: for i = 0,
    // p0 equals p1.
    const Vec2 p0 = keys[i == 0 ? 0 : i - 1], p1 = keys[i], p2 = keys[i + 1];
    const Vec2 p3 = keys[std::min(i + 2, keys.size() - 1)];
    // About one sample per 12 pixels of straight distance, and at least two: 100 pixels give 8.
    // The end point of a piece is left out because the next piece starts with it; only the very
    // last key is added after the loop.
    const int steps = std::max(2, static_cast<int>(Length(p2 - p1) / 12));
    for (int s = 0; s < steps; ++s) line.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(steps)));
  }
  line.push_back(keys.back());
  return line;
}

// Measures to the samples and not to the segments between them, so the result is only as fine as
// RoadLine's sampling. An empty line gives 1e9, which counts as far away.
float DistanceToLine(const std::vector<Vec2>& line, Vec2 p) {
  float best = 1e9f;
  for (const Vec2& q : line) best = std::min(best, Length(p - q));
  return best;
}

// The river's centre at x: the same curve at both edges, so tiles meet.
float RiverCentre(float x) { return 10 * std::sin(x / kTileW * 2 * Pi * 2 + 0.6f) + 6 * std::sin(x / kTileW * 2 * Pi * 5); }
// RiverCentre swings at most 16 pixels, so water of this half width stays within 62 pixels of the
// tile's edge. PaintMapTile keeps the centres of props 70 pixels away, so check that margin when
// changing this.
constexpr float kRiverHalf = 46;

// Over the height of the tile each noise runs through exactly one period, 7 units for the broad
// one and 70 for the fine one, so the top row carries on from the bottom row of the tile above.
// The width covers only 4 and 40 units, as the map is one tile wide and nothing has to match
// sideways.
void PaintGround(Image& img, const LandLook& look, const Noise& noise) {
  ForEachPixel(img, {0, 0, kTileW, kTileH}, [&](int x, int y, Vec2 p) {
    const float n = noise.TiledFbm({p.x / kTileW * 4, p.y / kTileH * 7}, 7, 5);
    const float fine = noise.TiledFbm({p.x / kTileW * 40, p.y / kTileH * 70}, 70, 2);
    // The offset favours light grass: n = 0.5 gives 0.75 of the way to the light colour, and from
    // about 0.73 on it is fully light.
    Color col = Mix(look.grassDark, look.grassLight, Clamp01(0.2f + n * 1.1f));
    // The patch colour fades in above 0.62 and stops at half strength: n = 0.72 mixes in a quarter
    // of it, 0.82 and more a half.
    col = Mix(col, look.grassPatch, Clamp01((n - 0.62f) * 5) * 0.5f);
    col = Lighter(col, (fine - 0.5f) * 0.1f);
    img.Blend(x, y, col, 1);
  });
}

void PaintRiver(Image& img, const LandLook& look) {
  // The same curve is drawn around y = 0 and y = kTileH, each time half outside the image. The
  // lower half of the river at one tile's top thus meets the upper half at the bottom of the tile
  // above.
  for (float edge : {0.0f, kTileH}) {
    std::vector<Vec2> bank;
    // The points start and end outside the tile, so the ends of the stroke don't show at its
    // sides.
    for (float x = -20; x <= kTileW + 20; x += 8) bank.push_back({x, edge + RiverCentre(x)});
    FillSoft(img, Polyline(bank, kRiverHalf + 10), Darker(look.grassDark, 0.35f), 4);
    Fill(img, Polyline(bank, kRiverHalf), Solid(look.water));
    std::vector<Vec2> glint;
    for (float x = -20; x <= kTileW + 20; x += 8) glint.push_back({x, edge + RiverCentre(x) - 12});
    FillSoft(img, Polyline(glint, 5), WithAlpha(look.waterLight, 0.55f), 3);
  }
}

// Lays the road in layers from wide to narrow, each along the whole line before the next begins.
// Finishing a piece with all its layers at once would let the wide edge of the next piece cover
// the earth of the one before.
void PaintRoad(Image& img, const LandLook& look, const Noise& noise, const std::vector<Vec2>& line) {
  auto along = [&](float halfWidth, auto paintFor, float blur) {
    for (size_t i = 1; i < line.size(); ++i) {
      Shape piece = Capsule(line[i - 1], line[i], halfWidth);
      if (blur > 0)
        FillSoft(img, piece, paintFor, blur);
      else
        Fill(img, piece, paintFor);
    }
  };
  // The pieces are much shorter than they are wide, so they overlap heavily and this
  // half-transparent shade builds up beyond 0.35. Its darkness therefore also depends on how
  // densely RoadLine samples.
  along(60.0f, Solid(WithAlpha(Darker(look.grassDark, 0.4f), 0.35f)), 8.0f);
  along(50.0f, Solid(look.roadEdge), 0.0f);
  Paint earth = [&](Vec2 p) {
    const float n = noise.TiledFbm({p.x / 30, p.y / 30}, 64, 3);
    return Mix(look.roadDark, look.roadLight, Clamp01(n * 1.3f - 0.1f));
  };
  // With the edge colour reaching 50 and the earth 42, a border of 8 pixels stays visible on each
  // side.
  along(42.0f, earth, 0.0f);
  // Pale stepping stones down the middle.
  float walked = 0;
  // Puts a stone on the first sample at least 46 pixels after the last one. The count restarts at
  // zero and drops any excess, so with samples 12 pixels apart the stones lie 48 apart.
  for (size_t i = 1; i < line.size(); ++i) {
    walked += Length(line[i] - line[i - 1]);
    if (walked < 46) continue;
    walked = 0;
    const Vec2 c = line[i];
    Fill(img, Translate(Ellipse(c, 11, 8), {0, 2}), Solid(WithAlpha(look.roadEdge, 0.5f)));
    Fill(img, Ellipse(c, 10, 7), Solid(Lighter(look.roadLight, 0.35f)));
  }
}

// A wooden bridge where the road crosses the river.
void PaintBridge(Image& img, Vec2 at) {
  // The posts are centred on the deck's sides, 58 from the middle, and reach 6 further, which
  // makes up the 64 that kBendSwing reserves.
  constexpr float kPost = 6;
  constexpr float kDeck = kBridgeHalfWidth - kPost;
  // The deck reaches 66 pixels up and down from the tile edge, just past the 62 that the water can
  // reach at the river's widest swing.
  Shape deck = RoundRect({at.x - kDeck, at.y - 66, at.x + kDeck, at.y + 66}, 10);
  Shadow(img, deck, {0, 8}, 6, Hex(0x000000, 0.35f));
  Fill(img, deck, Solid(Hex(0x7a4a22)));
  // Planks 12 high at steps of 16 leave gaps of 4 pixels, through which the darker deck shows.
  for (int i = 0; i < 8; ++i) {
    const float y = at.y - 60 + static_cast<float>(i) * 16;
    Fill(img, RoundRect({at.x - kDeck + 4, y, at.x + kDeck - 4, y + 12}, 3), Solid(i % 2 ? Hex(0xc08a50) : Hex(0xb07a42)));
  }
  for (float side : {-1.0f, 1.0f})
    Fill(img, RoundRect({at.x + side * kDeck - kPost, at.y - 70, at.x + side * kDeck + kPost, at.y + 70}, 5),
         Solid(Hex(0x5a3414)));
}

// Paints one tree in the land's style, with every part scaled by size and the ground shadow first.
// Only the round tree draws from rng.
void PaintTree(Image& img, const LandLook& look, Vec2 at, float size, Rng& rng) {
  FillSoft(img, Ellipse(at + Vec2{size * 0.15f, size * 0.55f}, size * 0.85f, size * 0.35f), Hex(0x000000, 0.28f), size * 0.12f);
  switch (look.tree) {
    case LandLook::Tree::Round: {
      Fill(img, RoundRect({at.x - size * 0.12f, at.y, at.x + size * 0.12f, at.y + size * 0.6f}, size * 0.06f), Solid(look.trunk));
      std::vector<Shape> puffs;
      for (int i = 0; i < 5; ++i) {
        // Spreads five puffs evenly over a flattened circle above the trunk. They are joined
        // before shading, so the crown swells as one body instead of five separate balls.
        const float a = static_cast<float>(i) / 5 * 2 * Pi;
        puffs.push_back(Circle(at + Vec2{std::cos(a) * size * 0.35f, std::sin(a) * size * 0.25f - size * 0.2f}, size * rng.Uniform(0.38f, 0.48f)));
      }
      Shape crown = Union(puffs);
      Fill(img, crown, PuffyShading(crown, size * 0.3f, {{0, look.crownDark}, {0.65f, Mix(look.crownDark, look.crownLight, 0.7f)}, {1, look.crownLight}}));
      for (int i = 0; i < 3; ++i)
        Fill(img, Circle(at + Vec2{rng.Uniform(-0.4f, 0.4f) * size, rng.Uniform(-0.5f, 0.1f) * size}, size * 0.07f), Solid(look.crownAccent));
      break;
    }
    case LandLook::Tree::Pine: {
      Fill(img, RoundRect({at.x - size * 0.1f, at.y + size * 0.2f, at.x + size * 0.1f, at.y + size * 0.6f}, size * 0.04f), Solid(look.trunk));
      // Tiers go from bottom to top. Each is 0.7 of size high but starts only 0.35 above the last,
      // so it covers the tip of the tier below; the widths shrink from 0.75 to 0.57 and 0.39.
      for (int tier = 0; tier < 3; ++tier) {
        const float w = size * (0.75f - 0.18f * static_cast<float>(tier));
        const float base = at.y + size * (0.3f - 0.35f * static_cast<float>(tier));
        Shape layer = Polygon({{at.x - w, base}, {at.x + w, base}, {at.x, base - size * 0.7f}});
        Fill(img, layer, PuffyShading(layer, size * 0.15f, {{0, look.crownDark}, {1, look.crownLight}}));
        Fill(img, Polygon({{at.x - w * 0.55f, base - size * 0.33f}, {at.x + w * 0.45f, base - size * 0.3f}, {at.x, base - size * 0.68f}}), Solid(WithAlpha(look.crownAccent, 0.9f)));
      }
      break;
    }
    case LandLook::Tree::Cactus: {
      Shape body = Union(Capsule(at + Vec2{0, size * 0.5f}, at + Vec2{0, -size * 0.5f}, size * 0.16f),
                         Union(Capsule(at + Vec2{-size * 0.32f, -size * 0.05f}, at + Vec2{-size * 0.32f, -size * 0.32f}, size * 0.1f),
                               Capsule(at + Vec2{size * 0.3f, size * 0.1f}, at + Vec2{size * 0.3f, -size * 0.2f}, size * 0.1f)));
      Shape arms = Union(Capsule(at + Vec2{-size * 0.32f, -size * 0.05f}, at + Vec2{0, -size * 0.05f}, size * 0.09f),
                         Capsule(at + Vec2{size * 0.3f, size * 0.1f}, at + Vec2{0, size * 0.1f}, size * 0.09f));
      // Trunk, side stems and the short arms that link them become one shape, so no outline or
      // shading seam shows where they meet.
      Shape cactus = Union(body, arms);
      Fill(img, Grow(cactus, 2), Solid(Darker(look.crownDark, 0.4f)));
      Fill(img, cactus, PuffyShading(cactus, size * 0.12f, {{0, look.crownDark}, {1, look.crownLight}}));
      Fill(img, Circle(at + Vec2{0, -size * 0.5f}, size * 0.07f), Solid(look.crownAccent));
      break;
    }
  }
}

void PaintFlowers(Image& img, const LandLook& look, Vec2 at, Rng& rng) {
  for (int i = 0; i < 5; ++i) {
    // Braces make C++ evaluate the two draws from left to right, so x gets the first one with
    // every compiler. Plain call arguments would leave that order open.
    const Vec2 c = at + Vec2{rng.Uniform(-26, 26), rng.Uniform(-16, 16)};
    // Flowers 0, 2 and 4 take flowerB and the other two flowerA, so a clump shows three of one
    // colour and two of the other.
    const Color petal = i % 2 ? look.flowerA : look.flowerB;
    for (int k = 0; k < 5; ++k) {
      const float a = static_cast<float>(k) / 5 * 2 * Pi;
      Fill(img, Circle(c + Vec2{std::cos(a) * 4.5f, std::sin(a) * 4.5f}, 3.6f), Solid(petal));
    }
    Fill(img, Circle(c, 2.6f), Solid(Hex(0xffe060)));
  }
}

void PaintRock(Image& img, Vec2 at, float size) {
  Shape rock = Ellipse(at, size, size * 0.7f);
  Shadow(img, rock, {size * 0.2f, size * 0.35f}, size * 0.2f, Hex(0x000000, 0.3f));
  Fill(img, rock, PuffyShading(rock, size * 0.5f, {{0, Hex(0x5e6470)}, {0.7f, Hex(0x9aa0ac)}, {1, Hex(0xd6dae2)}}));
}

// A cottage where the road starts, below level 1.
void PaintCottage(Image& img, Vec2 at) {
  // Works in fixed pixels around the middle of the house. The chimney is painted after the roof so
  // that it stands in front of it, and the smoke above drifts 10 to the right and 22 up with each
  // larger puff.
  Shape walls = RoundRect({at.x - 70, at.y - 40, at.x + 70, at.y + 50}, 6);
  Shadow(img, walls, {10, 14}, 10, Hex(0x000000, 0.35f));
  Fill(img, walls, Linear({0, at.y - 40}, {0, at.y + 50}, {{0, Hex(0xfff0d0)}, {1, Hex(0xe0c090)}}));
  Shape roof = Polygon({{at.x - 92, at.y - 34}, {at.x + 92, at.y - 34}, {at.x + 50, at.y - 102}, {at.x - 50, at.y - 102}});
  Fill(img, Grow(roof, 3), Solid(Hex(0x6a1a10)));
  Fill(img, roof, PuffyShading(roof, 16, {{0, Hex(0xa02818)}, {1, Hex(0xf06040)}}));
  Fill(img, RoundRect({at.x - 16, at.y + 4, at.x + 16, at.y + 50}, 5), Solid(Hex(0x7a4a22)));
  for (float side : {-1.0f, 1.0f}) {
    Fill(img, RoundRect({at.x + side * 44 - 14, at.y - 12, at.x + side * 44 + 14, at.y + 14}, 3), Solid(Hex(0x5a86c8)));
    Fill(img, RoundRect({at.x + side * 44 - 10, at.y - 8, at.x + side * 44 + 10, at.y + 10}, 2), Solid(Hex(0xbfe2ff)));
  }
  Fill(img, RoundRect({at.x + 34, at.y - 120, at.x + 54, at.y - 70}, 3), Solid(Hex(0x8a3020)));
  for (int i = 0; i < 3; ++i)
    FillSoft(img, Circle({at.x + 44 + static_cast<float>(i) * 10, at.y - 132 - static_cast<float>(i) * 22}, 10 + static_cast<float>(i) * 4), Hex(0xffffff, 0.5f), 4);
}

// Paints from the ground up: grass, river, road, bridges, props and, on the start tile, the
// cottage. Noise and rng take their seeds from the look alone, so the same look and start flag
// give the same picture on each run.
void PaintMapTile(Image& img, const LandLook& look, bool start) {
  Noise noise(look.seed);
  Rng rng(look.seed + 7);
  PaintGround(img, look, noise);
  // The road of the cells of this tile and its neighbours' ends; the start tile's road begins at
  // the cottage under level 1.
  std::vector<Vec2> line = RoadLine(start ? 1 : -1, Quorrel::MapPath::kTileRows);
  if (start) {
    const Vec2 level1 = ButtonPixel(1, 0);
    // The cottage stands at height 150, so this point lies 55 pixels below its middle, just under
    // the doorway, which ends at 50.
    const Vec2 door = TilePixel(-330, 95);
    std::vector<Vec2> lead;
    // A quadratic curve from the door to level 1, pulled to the left by mid.
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12;
      const Vec2 mid{door.x - 150, (door.y + level1.y) * 0.5f};
      lead.push_back((1 - t) * (1 - t) * door + 2 * (1 - t) * t * mid + t * t * level1);
    }
    // The last lead point is level 1 itself, which line already begins with, so it is left out to
    // avoid a doubled sample.
    line.insert(line.begin(), lead.begin(), lead.end() - 1);
  }
  PaintRiver(img, look);
  // The road covers the river and the bridges then cover the road. They are found from the same
  // line: samples at y = 5 and y = -7 lie on either side of the top edge, their product is -35,
  // and a bridge goes there.
  PaintRoad(img, look, noise, line);
  // Where the road crosses the top edge (pixel row 0), and but on the start tile the bottom one:
  // each tile holds its half of the bridges on its edges.
  for (size_t i = 1; i < line.size(); ++i)
    for (float edge : {0.0f, kTileH})
      if ((line[i - 1].y - edge) * (line[i].y - edge) <= 0 && (edge == 0 || !start)) PaintBridge(img, {line[i].x, edge});

  // Trees, rocks and flowers off the road and away from the buttons, drawn top to bottom so
  // nearer ones overlap.
  std::vector<Vec2> buttons;
  // The start tile has no buttons in cell 0, where the cottage stands.
  for (int cell = start ? 1 : 0; cell < Quorrel::MapPath::kTileRows; ++cell)
    for (int k = 0; k < Quorrel::MapPath::kButtonsPerRow; ++k) buttons.push_back(ButtonPixel(cell, k));
  struct Prop {
    Vec2 at;
    float size;
    // 0 is a tree, 1 a rock and 2 a clump of flowers, which ignores size.
    int kind;
  };
  std::vector<Prop> props;
  const Vec2 cottage = TilePixel(-330, 150);
  // Tries random places until 120 props fit. The cap of 2600 tries ends the search on a crowded
  // tile, which then simply holds fewer.
  for (int tries = 0; tries < 2600 && props.size() < 120; ++tries) {
    const Vec2 at{rng.Uniform(10, kTileW - 10), rng.Uniform(70, kTileH - 70)};
    // A bit over half are trees (0.55); the second draw splits the rest evenly between rocks and
    // flowers.
    const int kind = rng.Uniform() < 0.55f ? 0 : (rng.Uniform() < 0.5f ? 1 : 2);
    const float size = kind == 0 ? rng.Uniform(44, 70) : (kind == 1 ? rng.Uniform(14, 24) : 0);
    // A tree keeps its own size plus 52 from the road's middle, so one of 60 stays 112 away.
    // Buttons get another 40 on top of that.
    const float clearance = kind == 0 ? size + 52 : 60;
    if (DistanceToLine(line, at) < clearance) continue;
    bool free = true;
    for (const Vec2& b : buttons) free = free && Length(at - b) > clearance + 40;
    // Two trees may overlap a little: sizes 50 and 60 need 88 between them. Any other pair needs
    // 40.
    for (const Prop& p : props) free = free && Length(at - p.at) > (kind == 0 && p.kind == 0 ? (size + p.size) * 0.8f : 40);
    if (start) free = free && Length(at - cottage) > 170;
    if (free) props.push_back({at, size, kind});
  }
  std::sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.at.y < b.at.y; });
  // Painting starts only after all places are settled, so the draws made by PaintTree and
  // PaintFlowers can't move a prop.
  for (const Prop& p : props) {
    if (p.kind == 0)
      PaintTree(img, look, p.at, p.size, rng);
    else if (p.kind == 1)
      PaintRock(img, p.at, p.size);
    else
      PaintFlowers(img, look, p.at, rng);
  }
  if (start) PaintCottage(img, TilePixel(-330, 150));
}

}  // namespace

// The styles and lands are static so that the painters can use them without a capture and they
// still exist however late a painter runs.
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
  out.push_back(MakeSprite("map_marker", 120, 150, PaintMarker));

  using Tree = LandLook::Tree;
  // The values fill LandLook by position, and nearly all are colours, so a field added or moved
  // there shifts them without a compile error. The start tile uses this land too and gets the same
  // grass.
  static const LandLook meadow{Hex(0x8ad24a), Hex(0x3f9a36), Hex(0xb8e060), Hex(0xf2d49a), Hex(0xc89a5a), Hex(0x8a6030),
                               Hex(0x3aa0e0), Hex(0xd8f4ff), Hex(0x8ee05a), Hex(0x2a7a2a), Hex(0xff5a6a), Hex(0x6a4020),
                               Hex(0xffffff), Hex(0xff7ab0), Tree::Round, 301};
  static const LandLook autumn{Hex(0xd8c050), Hex(0x8a8a2a), Hex(0xe8a040), Hex(0xf0d0a0), Hex(0xb88a5a), Hex(0x7a5030),
                               Hex(0x3a90c8), Hex(0xd0ecff), Hex(0xffb040), Hex(0xc04a18), Hex(0xffe070), Hex(0x5a3418),
                               Hex(0xffe8a0), Hex(0xff8a40), Tree::Round, 302};
  static const LandLook snow{Hex(0xf4f8ff), Hex(0xb8cce8), Hex(0xdce8f8), Hex(0xd8c8b8), Hex(0xa89480), Hex(0x7a6a5a),
                             Hex(0x5ab0e8), Hex(0xf0fbff), Hex(0x5aa07a), Hex(0x1f5a48), Hex(0xffffff), Hex(0x5a3a22),
                             Hex(0x9ad0ff), Hex(0xd8e8ff), Tree::Pine, 303};
  static const LandLook desert{Hex(0xf8dc98), Hex(0xe0a860), Hex(0xffe8b0), Hex(0xfff0d0), Hex(0xd8b080), Hex(0xa07040),
                               Hex(0x38b0c8), Hex(0xe0fcff), Hex(0x9ad860), Hex(0x3a8a3a), Hex(0xff60a0), Hex(0x6a4020),
                               Hex(0xff7050), Hex(0xffd040), Tree::Cactus, 304};
  // PaintMapTile works from kTileW and kTileH and not from the image's size, so these sprites must
  // be created with exactly those measures.
  const int w = static_cast<int>(kTileW), h = static_cast<int>(kTileH);
  out.push_back(MakeSprite("map_tile_start", w, h, [](Image& img) { PaintMapTile(img, meadow, true); }));
  out.push_back(MakeSprite("map_tile_meadow", w, h, [](Image& img) { PaintMapTile(img, meadow, false); }));
  out.push_back(MakeSprite("map_tile_autumn", w, h, [](Image& img) { PaintMapTile(img, autumn, false); }));
  out.push_back(MakeSprite("map_tile_snow", w, h, [](Image& img) { PaintMapTile(img, snow, false); }));
  out.push_back(MakeSprite("map_tile_desert", w, h, [](Image& img) { PaintMapTile(img, desert, false); }));
}

}  // namespace ArtGen
