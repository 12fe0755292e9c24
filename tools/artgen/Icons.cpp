// White icons with a dark outline and shadow, readable on any button colour and tintable.
#include <cmath>
#include <functional>
#include <string>

#include "Sprite.h"
#include "UiStyle.h"

namespace ArtGen {
namespace {

// Icons are designed on a 100-unit square centred on (50, 50), then scaled to the sprite.
using Glyph = std::function<Shape()>;

// Takes the full thickness, while the capsule wants half of it.
Shape Bar(Vec2 a, Vec2 b, float w) { return Capsule(a, b, w * 0.5f); }

Shape Arrowhead(Vec2 tip, float angle, float size) {
  // The angle is where the head points, and size is the length of its slanted sides, not its
  // depth. A size of 36 gives a head about 31 deep and 38 wide before growing, which then pushes
  // the tip 2.5 units further out.
  return Grow(Polygon({tip, tip + Polar(angle + Pi - 0.55f, size), tip + Polar(angle + Pi + 0.55f, size)}), 2.5f);
}

// Cuts a gap along the diagonal and draws a slash through it: the "off" version of a glyph.
Shape Slashed(const Shape& glyph) {
  Vec2 a{18, 16}, b{82, 84};
  // The gap is cut before the slash is added, or it would remove the slash as well. Radius 11
  // against 5.5 leaves 5.5 units of clear space on either side.
  return Union(Subtract(glyph, Capsule(a, b, 11)), Capsule(a, b, 5.5f));
}

Shape Speaker() {
  return Grow(Polygon({{14, 38}, {30, 38}, {50, 20}, {50, 80}, {30, 62}, {14, 62}}), 3);
}

Shape SoundWaves() {
  // Both arcs are centred on (50, 50), the middle of the speaker's wide edge, and open to the
  // right around angle 0.
  return Union(Arc({50, 50}, 16, 4.5f, -0.8f, 0.8f), Arc({50, 50}, 32, 4.5f, -0.85f, 0.85f));
}

Shape Note() {
  // The stems end at the height of their heads' centres, 74 and 66, so each runs into its ellipse
  // without a gap.
  Shape heads = Union(Ellipse({28, 74}, 11, 8.5f, -0.35f), Ellipse({68, 66}, 11, 8.5f, -0.35f));
  Shape stems = Union(RoundRect({34, 24, 42, 74}, 2), RoundRect({74, 16, 82, 66}, 2));
  Shape beam = Polygon({{34, 24}, {82, 14}, {82, 28}, {34, 38}});
  return Union({heads, stems, beam});
}

Shape Phone() {
  Shape body = Subtract(RoundRect({32, 12, 68, 88}, 9), RoundRect({38, 22, 62, 74}, 3));
  return Union(body, Circle({50, 81}, 3.5f));
}

Shape Shakes() {
  auto zig = [](float x, float dir) {
    // The sign of dir mirrors the zigzag, so the teeth point away from the phone on both sides:
    // from 22 out to 15, and from 78 out to 85.
    return Polyline({{x, 30}, {x + dir * 7, 38}, {x, 46}, {x + dir * 7, 54}, {x, 62}, {x + dir * 7, 70}}, 2.8f);
  };
  return Union(zig(22, -1), zig(78, 1));
}

Shape Gear() {
  // One upright tooth is turned in eighths of a circle. It reaches down to y = 30 while the disc's
  // top is at y = 20, and that overlap of 10 joins them firmly.
  std::vector<Shape> teeth{Circle({50, 50}, 30)};
  for (int i = 0; i < 8; ++i) {
    float a = i * Pi / 4;
    teeth.push_back(RotateAbout(RoundRect({44, 8, 56, 30}, 3), {50, 50}, a));
  }
  return Subtract(Union(teeth), Circle({50, 50}, 12));
}

Shape Gift() {
  Shape lid = RoundRect({14, 34, 86, 50}, 4);
  Shape box = RoundRect({20, 50, 80, 88}, 4);
  // The ribbon and the seam under the lid are gaps cut out of the solid shapes, so the icon still
  // reads in a single colour.
  Shape cut = Union(RoundRect({45, 30, 55, 92}, 0), RoundRect({10, 49, 90, 53}, 0));
  Shape bow = Union(Grow(Polygon({{50, 33}, {30, 14}, {24, 28}}), 3.5f), Grow(Polygon({{50, 33}, {70, 14}, {76, 28}}), 3.5f));
  return Union(Subtract(Union(lid, box), cut), Subtract(bow, Grow(Polygon({{50, 31}, {33, 20}, {30, 27}}), 0.5f)));
}

Shape Calendar() {
  // The star has to fit the window cut here: centred at y = 61 with radius 15 plus 1, it spans at
  // most 45 to 77 within 40 to 80.
  Shape page = Subtract(RoundRect({14, 20, 86, 88}, 9), RoundRect({22, 40, 78, 80}, 3));
  Shape rings = Union(RoundRect({30, 10, 38, 28}, 4), RoundRect({62, 10, 70, 28}, 4));
  Shape star = Grow(Polygon(StarPoints({50, 61}, 15, 6.5f, 5)), 1);
  return Union({page, rings, star});
}

Shape Clock() {
  return Union({Ring({50, 52}, 32, 6), Bar({50, 52}, {50, 32}, 8), Bar({50, 52}, {64, 60}, 8), Bar({44, 12}, {56, 12}, 7)});
}

Shape Home() {
  Shape roof = Grow(Polygon({{50, 12}, {90, 48}, {10, 48}}), 3);
  Shape walls = RoundRect({22, 44, 78, 88}, 5);
  // The door runs to 92, past the walls' end at 88, so the cut opens the bottom edge instead of
  // leaving a sill. It is subtracted last, after the parts are joined.
  Shape door = RoundRect({42, 60, 58, 92}, 4);
  Shape chimney = RoundRect({66, 18, 76, 38}, 2);
  return Subtract(Union({roof, walls, chimney}), door);
}

Shape Retry() {
  // Three quarters of a circle, with the arrowhead carrying on clockwise.
  float start = -Pi * 0.35f, end = Pi * 1.25f;
  Shape arc = Arc({50, 52}, 28, 7, start, end);
  Vec2 tip = Vec2{50, 52} + Polar(start, 28);
  // A quarter turn back from the start angle is the tangent leading out of the arc there. The tip
  // is pushed 10 units along it so the head extends the stroke.
  Vec2 tangent = Polar(start - Pi / 2);
  return Union(arc, Arrowhead(tip + tangent * 10, std::atan2(tangent.y, tangent.x), 22));
}

Shape Swap() {
  Shape upper = Arc({50, 50}, 30, 6, Pi * 1.05f, Pi * 1.85f);
  // The upper arc turned by half a circle. Each spans 144 degrees, which leaves 36 degrees at both
  // ends for the arrowheads.
  Shape lower = Arc({50, 50}, 30, 6, Pi * 0.05f, Pi * 0.85f);
  Vec2 tip1 = Vec2{50, 50} + Polar(Pi * 1.85f, 30), tip2 = Vec2{50, 50} + Polar(Pi * 0.85f, 30);
  return Union({upper, lower, Arrowhead(tip1 + Polar(Pi * 1.85f + Pi / 2, 8), Pi * 1.85f + Pi / 2, 20),
                Arrowhead(tip2 + Polar(Pi * 0.85f + Pi / 2, 8), Pi * 0.85f + Pi / 2, 20)});
}

Shape Wifi() {
  // With y down, angles around -Pi / 2 open upwards. The outermost arc is cut a little shorter: at
  // the others' angles its centre line would span 9 to 91, and this brings it to about 13 to 87.
  return Union({Circle({50, 78}, 7), Arc({50, 80}, 22, 5, -Pi * 0.75f, -Pi * 0.25f),
                Arc({50, 80}, 40, 5, -Pi * 0.75f, -Pi * 0.25f), Arc({50, 80}, 58, 5, -Pi * 0.72f, -Pi * 0.28f)});
}

// Pairs of a name suffix and a function that builds the shape, so a glyph is only built when its
// icon is painted.
const std::pair<const char*, Glyph> Glyphs[] = {
    {"pause", [] { return Union(RoundRect({26, 18, 44, 82}, 5), RoundRect({56, 18, 74, 82}, 5)); }},
    {"play", [] { return Grow(Polygon({{32, 20}, {80, 50}, {32, 80}}), 5); }},
    {"home", Home},
    {"retry", Retry},
    {"next", [] { return Union(Bar({16, 50}, {62, 50}, 16), Arrowhead({86, 50}, 0, 36)); }},
    {"sound_on", [] { return Union(Speaker(), Translate(SoundWaves(), {6, 0})); }},
    {"sound_off", [] { return Slashed(Union(Speaker(), Translate(SoundWaves(), {6, 0}))); }},
    {"music_on", Note},
    {"music_off", [] { return Slashed(Note()); }},
    {"vibration_on", [] { return Union(Phone(), Shakes()); }},
    {"vibration_off", [] { return Slashed(Union(Phone(), Shakes())); }},
    {"plus", [] { return Union(RoundRect({40, 14, 60, 86}, 6), RoundRect({14, 40, 86, 60}, 6)); }},
    {"swap", Swap},
    {"gift", Gift},
    {"daily", Calendar},
    {"clock", Clock},
    {"settings", Gear},
    {"close", [] { return Union(Bar({24, 24}, {76, 76}, 16), Bar({76, 24}, {24, 76}, 16)); }},
    {"check", [] { return Polyline({{18, 52}, {40, 74}, {82, 28}}, 8.5f); }},
    {"wifi_off", [] { return Slashed(Wifi()); }},
    {"video", [] {
       Shape screen = RoundRect({10, 22, 90, 78}, 10);
       return Subtract(screen, Grow(Polygon({{42, 36}, {64, 50}, {42, 64}}), 2));
     }},
    {"star", [] { return Grow(Polygon(StarPoints({50, 53}, 42, 18, 5)), 3); }},
    // A paper plane: a wing and its folded underside, split by the crease.
    {"send", [] {
       Shape plane = Grow(Polygon({{10, 46}, {88, 14}, {64, 86}, {46, 60}}), 3);
       // The crease runs along the edge from the inner corner to the nose and separates the two
       // parts.
       return Subtract(plane, Bar({46, 60}, {88, 14}, 5));
     }},
};

void PaintIcon(Image& img, const Glyph& glyph) {
  float scale = img.Width() / 100.0f * 0.86f;
  float offset = img.Width() * 0.07f;
  // The square takes 86% of the sprite with 7% left on each side for outline and shadow: at 128
  // pixels, 0..100 maps to about 9..119. Scaling about the origin has to come before the move, and
  // the icon is then raised by about 2 pixels.
  Shape shape = Translate(ScaleAbout(glyph(), {0, 0}, scale), {offset, offset - img.Width() * 0.015f});
  DrawGlyph(img, shape, img.Width() * 0.025f);
}

}  // namespace

void AddIconSprites(SpriteList& out) {
  for (const auto& [name, glyph] : Glyphs) {
    // Points at the entry in the static table, so it remains valid after the loop moves on.
    const Glyph* g = &glyph;
    out.push_back(MakeSprite(std::string("icon_") + name, 128, 128, [g](Image& img) { PaintIcon(img, *g); }));
  }
}

}  // namespace ArtGen
