// Reward art: the level chest and the star chest (closed and open), the online-time treasure
// box, the spinning light behind an opened chest, the daily challenge button, the coin pile of
// the level chest, the collected tick and the time-line markers of the online rewards.
#include <cmath>
#include <string>

#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

// Everything that differs between the chests, so one set of painting functions serves them all.
// The constants below fill it by position, so the order of the fields must not change without
// them.
struct ChestLook {
  Ramp wood;     // body and lid tones, dark to light
  Color plank;   // the lines between planks
  Ramp metal;    // bands, rim and lock plate
  Color outline;
  bool star;     // a star on the lock plate instead of a keyhole
};

// The three looks share the same gold metal and differ in wood, plank lines and outline. The stop
// at 0.85 matters most: PuffyLight gives about 0.86 on the flat inside of a shape, so that tone
// covers the flat areas.
const ChestLook LevelChest{{{0, Hex(0x5a2a10)}, {0.5f, Hex(0x9a5424)}, {0.85f, Hex(0xc87a3a)}, {1, Hex(0xf0b070)}},
                           Hex(0x4a200a, 0.6f),
                           {{0, Hex(0x8a5000)}, {0.5f, Hex(0xe6a000)}, {0.85f, Hex(0xffd040)}, {1, Hex(0xfff4b0)}},
                           Hex(0x2a1004), false};
const ChestLook StarChest{{{0, Hex(0x2a1050)}, {0.5f, Hex(0x5a2aa0)}, {0.85f, Hex(0x8a58d8)}, {1, Hex(0xc8a8ff)}},
                          Hex(0x1a0838, 0.6f),
                          {{0, Hex(0x8a5000)}, {0.5f, Hex(0xe6a000)}, {0.85f, Hex(0xffd040)}, {1, Hex(0xfff4b0)}},
                          Hex(0x12042a), true};
const ChestLook OnlineChest{{{0, Hex(0x6a0a18)}, {0.5f, Hex(0xb81a30)}, {0.85f, Hex(0xe84a5a)}, {1, Hex(0xffa0a8)}},
                            Hex(0x4a0410, 0.55f),
                            {{0, Hex(0x8a5000)}, {0.5f, Hex(0xe6a000)}, {0.85f, Hex(0xffd040)}, {1, Hex(0xfff4b0)}},
                            Hex(0x2a0206), false};

// The outline is painted as a larger shape underneath, and the shaded fill then hides all but a 3
// pixel band. Parts drawn later put their outline over earlier ones, which separates them.
void Moulded(Image& img, const Shape& shape, const Ramp& tones, float bevel, Color outline) {
  Fill(img, Grow(shape, 3), Solid(outline));
  Fill(img, shape, PuffyShading(shape, bevel, tones));
}

// A number of planks needs one line fewer, so the loop starts at 1: with 3 the lines lie at one
// and two thirds of the height, and a count of 1 draws none. The casts avoid an integer division
// that would give 0.
void Planks(Image& img, const Shape& area, float x0, float x1, float y0, float y1, int count, Color line) {
  for (int i = 1; i < count; ++i) {
    float y = Lerp(y0, y1, static_cast<float>(i) / static_cast<float>(count));
    Fill(img, Intersect(area, Capsule({x0, y}, {x1, y}, 1.6f)), Solid(line));
  }
}

void LockPlate(Image& img, Vec2 c, float size, const ChestLook& look) {
  Shape plate = RoundRect(Rect::Around(c, size * 0.5f, size * 0.6f), size * 0.18f);
  Moulded(img, plate, look.metal, size * 0.12f, look.outline);
  if (look.star) {
    Shape star = Grow(Polygon(StarPoints(c, size * 0.36f, size * 0.15f, 5)), 1.5f);
    Fill(img, Translate(star, {0, 2}), Solid(Hex(0x7a3000, 0.7f)));
    Fill(img, star, PuffyShading(star, size * 0.06f, {{0, Hex(0xe08a00)}, {0.8f, Hex(0xfff060)}, {1, White}}));
  } else {
    // The slot begins inside the circle and widens from 0.06 to 0.1 towards the bottom, so both
    // merge into one keyhole.
    Shape hole = Union(Circle(c + Vec2{0, -size * 0.1f}, size * 0.12f),
                       Polygon({c + Vec2{-size * 0.06f, -size * 0.05f}, c + Vec2{size * 0.06f, -size * 0.05f},
                                c + Vec2{size * 0.1f, size * 0.3f}, c + Vec2{-size * 0.1f, size * 0.3f}}));
    Fill(img, hole, Solid(Hex(0x3a1a00)));
  }
}

// The chest body: a box with planks, two metal bands and a metal rim along its top edge.
void ChestBody(Image& img, Rect box, const ChestLook& look) {
  Shape body = RoundRect(box, box.Width() * 0.05f);
  Shadow(img, body, {0, box.Height() * 0.06f}, box.Height() * 0.06f, Hex(0x000000, 0.4f));
  Moulded(img, body, look.wood, box.Width() * 0.04f, look.outline);
  Planks(img, body, box.x0, box.x1, box.y0, box.y1, 3, look.plank);
  // The bands use the same fractions as in ClosedLid. Body and lid span the same x range on the
  // closed chest, so the bands continue from one to the other.
  for (float f : {0.2f, 0.8f}) {
    float x = Lerp(box.x0, box.x1, f);
    Shape band = RoundRect({x - box.Width() * 0.045f, box.y0, x + box.Width() * 0.045f, box.y1}, 4);
    Moulded(img, band, look.metal, 5, look.outline);
  }
  // Painted last so that it covers the tops of the bands. It reaches 4 pixels beyond the box at
  // the sides and 6 above it.
  Shape rim = RoundRect({box.x0 - 4, box.y0 - 6, box.x1 + 4, box.y0 + box.Height() * 0.12f}, 6);
  Moulded(img, rim, look.metal, 6, look.outline);
}

// The closed lid: a dome over the body with the same bands.
void ClosedLid(Image& img, Rect lid, const ChestLook& look) {
  // An ellipse centred on the lid's lower edge with the full height as its vertical radius, cut to
  // the part above that edge: its top just touches lid.y0.
  Shape dome = Intersect(Ellipse({(lid.x0 + lid.x1) * 0.5f, lid.y1}, lid.Width() * 0.5f, lid.Height()),
                         HalfPlane({0, lid.y1}, {0, 1}));
  Moulded(img, dome, look.wood, lid.Width() * 0.05f, look.outline);
  Planks(img, dome, lid.x0, lid.x1, lid.y0, lid.y1, 2, look.plank);
  for (float f : {0.2f, 0.8f}) {
    float x = Lerp(lid.x0, lid.x1, f);
    // The strip starts 10 pixels above the lid and is cut by the dome, so the band's top follows
    // the curve.
    Shape band = Intersect(dome, RoundRect({x - lid.Width() * 0.045f, lid.y0 - 10, x + lid.Width() * 0.045f, lid.y1 + 2}, 4));
    Moulded(img, band, look.metal, 5, look.outline);
  }
  FillSoft(img, Ellipse({lid.x0 + lid.Width() * 0.32f, lid.y0 + lid.Height() * 0.35f}, lid.Width() * 0.14f,
                        lid.Height() * 0.12f, -0.3f),
           Hex(0xffffff, 0.45f), 3);
}

// Body, lid, lock is a fixed order. At 256 by 224 the lid ends at 116.5 and the body starts at
// 112, so the lid hides the upper part of the body's rim, and the plate centred at 123.2 covers
// the seam.
void PaintClosedChest(Image& img, const ChestLook& look) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  Rect body{w * 0.1f, h * 0.5f, w * 0.9f, h * 0.92f};
  ChestBody(img, body, look);
  ClosedLid(img, {w * 0.1f, h * 0.2f, w * 0.9f, h * 0.52f}, look);
  LockPlate(img, {w * 0.5f, h * 0.55f}, w * 0.16f, look);
}

void PaintOpenChest(Image& img, const ChestLook& look) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // The lid thrown back: its inside faces the viewer, darker, above the body.
  Rect lid{w * 0.12f, h * 0.06f, w * 0.88f, h * 0.4f};
  Shape lidShape = RoundRect(lid, w * 0.06f);
  Moulded(img, lidShape, look.wood, w * 0.03f, look.outline);
  // Shrinking the lid by about 9 pixels at a width of 256 leaves a wooden border, and the flat
  // dark fill turns the rest into a recess.
  Fill(img, Grow(lidShape, -w * 0.035f), Solid(Darker(Sample(look.wood, 0.3f), 0.35f)));
  Planks(img, Grow(lidShape, -w * 0.035f), lid.x0, lid.x1, lid.y0, lid.y1, 3, look.plank);
  // The glow of what lies inside.
  FillSoft(img, Ellipse({w * 0.5f, h * 0.5f}, w * 0.36f, h * 0.16f), Hex(0xfff0a0, 0.9f), w * 0.05f);
  // Same rectangle as in PaintClosedChest, so the body stays in place when one sprite replaces the
  // other.
  Rect body{w * 0.1f, h * 0.5f, w * 0.9f, h * 0.92f};
  ChestBody(img, body, look);
  // This bright strip spans 103 to 121 at a height of 224 and lies over most of the rim that
  // ChestBody has just painted, so it must come after it.
  Fill(img, RoundRect({body.x0 + w * 0.05f, body.y0 - h * 0.04f, body.x1 - w * 0.05f, body.y0 + h * 0.04f}, 6),
       Linear({0, body.y0 - h * 0.04f}, {0, body.y0 + h * 0.04f}, {{0, Hex(0xfff8c0)}, {1, Hex(0xffb020)}}));
  LockPlate(img, {w * 0.5f, h * 0.62f}, w * 0.16f, look);
  for (int i = 0; i < 5; ++i) {
    // Five sparkles from 0.25 to 0.75 of the width. The distance from the middle index lifts the
    // outer ones: measured from the top they lie at 0.38, 0.41, 0.44, 0.41 and 0.38.
    Vec2 at{w * (0.25f + 0.125f * static_cast<float>(i)), h * (0.44f - 0.03f * std::abs(static_cast<float>(i) - 2))};
    FillSoft(img, Polygon(StarPoints(at, w * 0.035f, w * 0.012f, 4)), Hex(0xffffff, 0.95f), 1);
  }
}

// Rays around a bright centre, fading outward; spun slowly behind an opened chest.
void PaintLight(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  // Has to be a whole number: the pattern then ends a full turn just where it began, without a
  // seam. At 14 each sector is about 25.7 degrees wide.
  constexpr int rays = 14;
  Fill(img, Circle(c, s * 0.5f), Sweep(c, [s](float turn, float radius) {
         float phase = std::fmod(turn * static_cast<float>(rays), 1.0f);
         // Each sector rises to full by phase 0.12, holds until 0.38 and is dark from 0.5 on, so
         // ray and gap take equal halves. Phase 0.25 gives 1, phase 0.75 gives 0.
         float ray = SmoothStep(0.0f, 0.12f, phase) * (1 - SmoothStep(0.38f, 0.5f, phase));
         // Full strength up to 0.08 of the size and zero at 0.5, where the circle ends, so the
         // disc shows no edge.
         float fade = 1 - SmoothStep(s * 0.08f, s * 0.5f, radius);
         return Hex(0xfff2a0, 0.75f * ray * fade);
       }));
  FillSoft(img, Circle(c, s * 0.16f), Hex(0xfffbe0, 0.8f), s * 0.08f);
}

// A pile of coins for the level chest's reward.
void PaintCoinPile(Image& img) {
  float s = static_cast<float>(img.Width());
  const Ramp gold{{0, Hex(0x9a4a00)}, {0.5f, Hex(0xe69400)}, {0.85f, Hex(0xffc21a)}, {1, Hex(0xfff2a0)}};
  // Positions as fractions of the size, lowest row first. Each coin is finished before the next,
  // so the list order is the stacking order and upper coins lie over lower ones.
  const Vec2 coins[] = {{0.3f, 0.72f}, {0.7f, 0.72f}, {0.5f, 0.74f}, {0.4f, 0.55f}, {0.6f, 0.55f}, {0.5f, 0.36f}};
  for (Vec2 at : coins) {
    Vec2 c = at * s;
    Shape disc = Ellipse(c, s * 0.2f, s * 0.13f);
    // The same ellipse moved down by 0.04, 8 pixels at a size of 200, forms the coin's edge; the
    // face painted over it leaves just its lower rim in view.
    Fill(img, Grow(Translate(disc, {0, s * 0.04f}), 2.5f), Solid(Hex(0x6a3000)));
    Fill(img, Translate(disc, {0, s * 0.04f}), Solid(Hex(0xb86400)));
    Fill(img, Grow(disc, 2.5f), Solid(Hex(0x6a3000)));
    Fill(img, disc, PuffyShading(disc, s * 0.04f, gold));
    Fill(img, Ellipse(c, s * 0.13f, s * 0.08f), Solid(Hex(0xffd24a)));
    Shape star = Grow(Polygon(StarPoints(c, s * 0.06f, s * 0.025f, 5)), 1);
    Fill(img, star, Solid(Hex(0xd88400)));
  }
}

// The round daily challenge button: a calendar page with a star on a blue face.
void PaintDailyButton(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.47f};
  Shape face = Circle(c, s * 0.42f);
  Shadow(img, face, {0, s * 0.04f}, s * 0.03f, Hex(0x000000, 0.4f));
  Fill(img, Grow(face, 3), Solid(Hex(0x0a2050)));
  Fill(img, face, PuffyShading(face, s * 0.08f, {{0, Hex(0x103a90)}, {0.5f, Hex(0x2a78e8)}, {0.85f, Hex(0x6ab8ff)}, {1, White}}));
  Rect page{s * 0.27f, s * 0.27f, s * 0.73f, s * 0.7f};
  Shape sheet = RoundRect(page, s * 0.05f);
  Fill(img, Grow(sheet, 3), Solid(Hex(0x2a1a10)));
  Fill(img, sheet, Linear({0, page.y0}, {0, page.y1}, {{0, White}, {1, Hex(0xdfe6f2)}}));
  // Cutting the sheet itself gives the header the page's rounded upper corners.
  Shape header = Intersect(sheet, HalfPlane({0, page.y0 + s * 0.11f}, {0, 1}));
  Fill(img, header, Linear({0, page.y0}, {0, page.y0 + s * 0.11f}, {{0, Hex(0xff7a6a)}, {1, Hex(0xd8203a)}}));
  for (float f : {0.35f, 0.65f}) {
    float x = Lerp(page.x0, page.x1, f);
    Fill(img, Capsule({x, page.y0 - s * 0.04f}, {x, page.y0 + s * 0.04f}, s * 0.022f), Solid(Hex(0x3a3f4a)));
  }
  Vec2 starAt{s * 0.5f, page.y0 + s * 0.26f};
  Shape star = Grow(Polygon(StarPoints(starAt, s * 0.14f, s * 0.06f, 5)), 2);
  Fill(img, Grow(star, 2.5f), Solid(Hex(0xa84a00)));
  Fill(img, star, PuffyShading(star, s * 0.03f, {{0, Hex(0xe08a00)}, {0.7f, Hex(0xffc61e)}, {1, Hex(0xfff6c0)}}));
  // Uses the centre and radius of the face and comes last, so the sheen also passes over the
  // calendar.
  DrawGloss(img, c, s * 0.42f, 0.3f, 0.7f);
}

// A green disc with a white check: a collected reward.
void PaintTick(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  Shape disc = Circle(c, s * 0.44f);
  Fill(img, Grow(disc, 3), Solid(Hex(0x0c3d0a)));
  Fill(img, disc, PuffyShading(disc, s * 0.08f, {{0, Hex(0x1b7418)}, {0.6f, Hex(0x3fc43a)}, {1, Hex(0xb8ff8a)}}));
  Fill(img, Polyline({{s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.68f}, {s * 0.74f, s * 0.34f}}, s * 0.075f), Solid(White));
}

// Time-line markers: a lit gold knob for a reward whose time has come, a dim one before.
void PaintMarker(Image& img, bool open) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  Shape knob = Circle(c, s * 0.38f);
  Fill(img, Grow(knob, 3), Solid(Hex(0x2a1a10)));
  if (open) {
    // Painted between outline and knob: the glow tints the outline and the area around it, while
    // the knob covers its middle.
    FillSoft(img, Circle(c, s * 0.46f), Hex(0xfff0a0, 0.6f), s * 0.05f);
    Fill(img, knob, PuffyShading(knob, s * 0.1f, {{0, Hex(0xb86400)}, {0.6f, Hex(0xffc21a)}, {1, Hex(0xfff6c0)}}));
  } else {
    Fill(img, knob, PuffyShading(knob, s * 0.1f, {{0, Hex(0x3a3f4a)}, {0.6f, Hex(0x7a808c)}, {1, Hex(0xb8bec8)}}));
  }
}

}  // namespace

// Closed and open versions of a chest share one size so they can replace each other in place. The
// lambdas bind a look or a flag to painters that need more than the image; they capture nothing,
// since the looks are constants at namespace scope.
void AddRewardSprites(SpriteList& out) {
  out.push_back(MakeSprite("chest_level_closed", 256, 224, [](Image& img) { PaintClosedChest(img, LevelChest); }));
  out.push_back(MakeSprite("chest_level_open", 256, 224, [](Image& img) { PaintOpenChest(img, LevelChest); }));
  out.push_back(MakeSprite("chest_star_closed", 256, 224, [](Image& img) { PaintClosedChest(img, StarChest); }));
  out.push_back(MakeSprite("chest_star_open", 256, 224, [](Image& img) { PaintOpenChest(img, StarChest); }));
  out.push_back(MakeSprite("online_box", 256, 224, [](Image& img) { PaintClosedChest(img, OnlineChest); }));
  out.push_back(MakeSprite("online_box_open", 256, 224, [](Image& img) { PaintOpenChest(img, OnlineChest); }));
  out.push_back(MakeSprite("box_light", 512, 512, PaintLight));
  out.push_back(MakeSprite("coin_pile", 200, 200, PaintCoinPile));
  out.push_back(MakeSprite("daily_button", 180, 180, PaintDailyButton));
  out.push_back(MakeSprite("reward_tick", 96, 96, PaintTick));
  out.push_back(MakeSprite("timeline_open", 64, 64, [](Image& img) { PaintMarker(img, true); }));
  out.push_back(MakeSprite("timeline_close", 64, 64, [](Image& img) { PaintMarker(img, false); }));
}

}  // namespace ArtGen
