// Buttons: round and 9-slice rounded-rectangle buttons in four colours, the close button, the
// booster slots and the small count badges.
#include <string>

#include "Shading.h"
#include "Sprite.h"
#include "UiStyle.h"

namespace ArtGen {
namespace {

// `name` becomes the end of the sprite's name. `top` and `bottom` are the ends of the face
// gradient, `side` colours the visible depth below it, and `outline` surrounds both.
struct ButtonColors {
  const char* name;
  Color top, bottom, side, outline;
};

// The order matters: the close button and the count badge use entry 3, the plus badge entry 0.
// AddButtonSprites loops over the whole table, so a new entry yields a round and a rectangular
// button without further code.
const ButtonColors Palette[] = {
    {"green", Hex(0x8ef25a), Hex(0x2fae2a), Hex(0x1b7418), Hex(0x0c3d0a)},
    {"orange", Hex(0xffcf5a), Hex(0xf58a00), Hex(0xb05800), Hex(0x5a2600)},
    {"blue", Hex(0x6ad0ff), Hex(0x1f78e8), Hex(0x1248a0), Hex(0x071f52)},
    {"red", Hex(0xff8a7a), Hex(0xe0283a), Hex(0x961020), Hex(0x4a040c)},
};

// A chunky pressable face: drop shadow, a darker side showing the button's depth, the face with
// a vertical gradient, a glossy upper band and a light inner top edge.
void ChunkyButton(Image& img, const Shape& face, float depth, const ButtonColors& colors, float gloss) {
  Shape side = Translate(face, {0, depth});
  Shape whole = Union(face, side);
  // Shadow and outline are built from the union of face and side, so they wrap the button as one
  // solid body. The side is then painted whole, and the face covers all but its lowest `depth`
  // pixels.
  Shadow(img, whole, {0, depth * 0.6f}, depth * 0.8f, Hex(0x000000, 0.35f));
  Fill(img, Grow(whole, 2.5f), Solid(colors.outline));
  Fill(img, side, Solid(colors.side));
  Rect b = face.bounds;
  Fill(img, face, Linear({0, b.y0}, {0, b.y1}, {{0, colors.top}, {1, colors.bottom}}));
  // Light top edge: the face minus itself shifted down.
  Fill(img, Subtract(face, Translate(face, {0, 3})), Solid(Hex(0xffffff, 0.55f)));
  // Gloss band over the upper half, inset from the edge.
  Shape band = Intersect(Grow(face, -b.Height() * 0.07f), HalfPlane({0, b.y0 + b.Height() * 0.48f}, {0, 1}));
  // The highlight fades to a tenth of its strength where the band ends, so the cut at 48 percent
  // of the height shows only faintly: a gloss of 0.45 ends at 0.045.
  Fill(img, band, Linear({0, b.y0}, {0, b.y0 + b.Height() * 0.48f},
                         {{0, Hex(0xffffff, gloss)}, {1, Hex(0xffffff, gloss * 0.1f)}}));
}

void PaintRoundButton(Image& img, const ButtonColors& colors) {
  float s = static_cast<float>(img.Width());
  float r = s * 0.41f;
  // The centre lies above the middle to leave room for depth and shadow: at 180 pixels the face
  // ends at y = 156.6 and the side at 164.7.
  ChunkyButton(img, Circle({s * 0.5f, s * 0.46f}, r), s * 0.045f, colors, 0.45f);
}

void PaintRectButton(Image& img, const ButtonColors& colors) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // Fixed pixels, not fractions, because the slice borders set in AddButtonSprites depend on them.
  // The 24 pixels below the face hold the side, 10 deep, and the shadow.
  ChunkyButton(img, RoundRect({10, 8, w - 10, h - 24}, 44), 10, colors, 0.4f);
}

void PaintCloseButton(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.46f};
  float r = s * 0.4f;
  ChunkyButton(img, Circle(c, r), s * 0.05f, Palette[3], 0.45f);
  float arm = r * 0.42f;
  Shape cross = Union(Capsule(c + Vec2{-arm, -arm}, c + Vec2{arm, arm}, r * 0.12f),
                      Capsule(c + Vec2{arm, -arm}, c + Vec2{-arm, arm}, r * 0.12f));
  DrawGlyph(img, cross, 2.0f);
}

// Paints shadow, well, inner shadow and ring in that order, so the ring's outline overlaps the
// well's edge. The inner shadow is what remains of the well after taking away a slightly smaller
// circle moved down: a crescent 0.1 r thick at the top and gone at the bottom.
void PaintBoosterSlot(Image& img, bool locked) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.48f};
  float r = s * 0.44f;
  Shape ring = Ring(c, r * 0.9f, r * 0.1f);
  Shadow(img, Circle(c, r), {0, s * 0.03f}, s * 0.025f, Hex(0x000000, 0.4f));
  // Both branches name Ramp because a bare braced list can't be an operand of the conditional
  // operator.
  Fill(img, Circle(c, r * 0.82f), Radial(c + Vec2{0, -r * 0.2f}, r, locked ? Ramp{{0, Hex(0x4a4f5e)}, {1, Hex(0x1e2129)}}
                                                                          : Ramp{{0, Hex(0x3a4ab8)}, {1, Hex(0x121a52)}}));
  // Inner shadow under the ring keeps the well sunken.
  Fill(img, Intersect(Circle(c, r * 0.82f), Subtract(Circle(c, r * 0.82f), Circle(c + Vec2{0, r * 0.08f}, r * 0.8f))),
       Solid(Hex(0x000000, 0.35f)));
  Fill(img, Grow(ring, 2), Solid(locked ? Hex(0x1a1c22) : Hex(0x5a2a00)));
  Fill(img, ring, PuffyShading(ring, r * 0.08f,
                               locked ? Ramp{{0, Hex(0x555a66)}, {0.7f, Hex(0x9aa0ad)}, {1, Hex(0xe0e4ec)}}
                                      : Ramp{{0, Hex(0xb86a00)}, {0.6f, Hex(0xffc21a)}, {1, Hex(0xfff4b0)}}));
}

void PaintBadge(Image& img, const ButtonColors& colors, bool plus) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.44f;
  Fill(img, Circle(c, r + 1.5f), Solid(colors.outline));
  Fill(img, Circle(c, r), Solid(White));
  // The inset of 0.07 s leaves a white rim, about 4.5 pixels wide on a 64-pixel badge.
  Fill(img, Circle(c, r - s * 0.07f), Linear({0, c.y - r}, {0, c.y + r}, {{0, colors.top}, {1, colors.bottom}}));
  FillSoft(img, Ellipse(c + Vec2{0, -r * 0.42f}, r * 0.5f, r * 0.22f), Hex(0xffffff, 0.5f), 1.5f);
  if (plus) {
    float arm = r * 0.5f, w = r * 0.16f;
    DrawGlyph(img, Union(RoundRect({c.x - arm, c.y - w, c.x + arm, c.y + w}, w * 0.6f),
                         RoundRect({c.x - w, c.y - arm, c.x + w, c.y + arm}, w * 0.6f)),
              1.5f);
  }
}

}  // namespace

void AddButtonSprites(SpriteList& out) {
  for (const ButtonColors& colors : Palette) {
    // The painters keep this pointer, which stays valid after the function returns because Palette
    // has static storage.
    const ButtonColors* c = &colors;
    SpriteDef round = MakeSprite(std::string("button_round_") + colors.name, 180, 180,
                                 [c](Image& img) { PaintRoundButton(img, *c); });
    // Has to be set before push_back, which stores a copy; later changes to the local would be
    // lost.
    round.measurePad = true;
    out.push_back(round);
    SpriteDef rect =
        MakeSprite(std::string("button_") + colors.name, 360, 176, [c](Image& img) { PaintRectButton(img, *c); });
    // The rounded corners end 54 pixels from the sides, 52 from the top and 68 from the bottom, so
    // these borders hold them whole, outside the stretched middle. Change them together with the
    // rectangle in PaintRectButton.
    rect.slice = {64, 56, 64, 72};
    rect.measurePad = true;
    out.push_back(rect);
  }
  SpriteDef close = MakeSprite("button_close", 120, 120, PaintCloseButton);
  close.measurePad = true;
  out.push_back(close);
  out.push_back(MakeSprite("booster_slot", 200, 200, [](Image& img) { PaintBoosterSlot(img, false); }));
  out.push_back(MakeSprite("booster_slot_locked", 200, 200, [](Image& img) { PaintBoosterSlot(img, true); }));
  out.push_back(MakeSprite("badge_count", 64, 64, [](Image& img) { PaintBadge(img, Palette[3], false); }));
  out.push_back(MakeSprite("badge_plus", 64, 64, [](Image& img) { PaintBadge(img, Palette[0], true); }));
}

}  // namespace ArtGen
