// Panels and bars, all 9-slice friendly: the corners hold the detail, the edges vary only across
// their width, the middle is plain, so the game can stretch them to any size.
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

// Moves all four sides inwards by d.
Rect Inset(const Rect& r, float d) { return {r.x0 + d, r.y0 + d, r.x1 - d, r.y1 - d}; }

// The warm popup panel: a soft shadow, an amber frame with a light top edge, and a cream
// sheet with a little shade under the frame's top.
void PaintPanel(Image& img) {
  // The margin is widest at the bottom, 34 pixels, because the shadow falls 14 downwards and is
  // softened beyond that.
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  Rect outer{24, 14, w - 24, h - 34};
  Shape frame = RoundRect(outer, 40);
  Shadow(img, frame, {0, 14}, 12, Hex(0x000000, 0.45f));
  Fill(img, Grow(frame, 2.5f), Solid(Hex(0x5a2a10)));
  // The gradient ends at y = 74, inside the top slice border of 96, so the stretched part of the
  // frame has one even colour.
  Fill(img, frame, Linear({0, outer.y0}, {0, outer.y0 + 60}, {{0, Hex(0xffc46a)}, {1, Hex(0xf09a3a)}}));
  // Subtracting a copy moved 4 pixels down leaves only a thin strip along the top edge, which
  // becomes the highlight. The next line moves the copy up instead and gets the dark strip at the
  // bottom. Other painters here build their edge lights and shades in the same way.
  Fill(img, Subtract(frame, Translate(frame, {0, 4})), Solid(Hex(0xfff0c8, 0.9f)));
  Fill(img, Subtract(frame, Translate(frame, {0, -5})), Solid(Hex(0xb0601e, 0.8f)));
  Rect sheetRect = Inset(outer, 18);
  Shape sheet = RoundRect(sheetRect, 26);
  Fill(img, Grow(sheet, 2), Solid(Hex(0xc0702a)));
  Fill(img, sheet, Linear({0, sheetRect.y0}, {0, sheetRect.y0 + 80}, {{0, Hex(0xfff2dc)}, {1, Hex(0xffecd0)}}));
  Fill(img, Intersect(sheet, Subtract(sheet, Translate(sheet, {0, 8}))), Solid(Hex(0xd89a5a, 0.35f)));
}

// Reverses the lighting of the outer panel: shade under the top edge and light along the bottom
// make it look sunk in.
void PaintInnerPanel(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  Shape well = RoundRect({2, 2, w - 2, h - 2}, 26);
  Fill(img, well, Solid(Hex(0xf3d3a8)));
  Fill(img, Intersect(well, Subtract(well, Translate(well, {0, 6}))), Solid(Hex(0xb8763a, 0.45f)));
  Fill(img, Intersect(well, Subtract(well, Translate(well, {0, -3}))), Solid(Hex(0xffffff, 0.6f)));
  Fill(img, Outline(well, 1.0f), Solid(Hex(0xc8864a, 0.8f)));
}

// Dark see-through box for HUD counters and the map's bottom-bar boxes.
void PaintDarkPanel(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  Shape box = RoundRect({3, 3, w - 3, h - 3}, 32);
  Fill(img, box, Linear({0, 0}, {0, h}, {{0, Hex(0x232a66, 0.82f)}, {1, Hex(0x141a48, 0.82f)}}));
  // The intersection cuts the outline off half a pixel outside the box, so the line lies mostly
  // inside it.
  Fill(img, Intersect(Outline(box, 1.5f), Grow(box, 0.5f)), Solid(Hex(0x8c9cff, 0.45f)));
  Fill(img, Subtract(box, Translate(box, {0, 3})), Solid(Hex(0xffffff, 0.25f)));
}

void PaintToast(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // The pill is h - 14 high and the radius is half of that, which makes the ends full half
  // circles: 96 and 48 for a sprite 110 high. The larger margin below leaves room for the shadow.
  Shape pill = RoundRect({6, 4, w - 6, h - 10}, (h - 14) * 0.5f);
  Shadow(img, pill, {0, 4}, 4, Hex(0x000000, 0.4f));
  Fill(img, pill, Solid(Hex(0x0e1230, 0.88f)));
  Fill(img, Intersect(Outline(pill, 1.2f), Grow(pill, 0.5f)), Solid(Hex(0xffffff, 0.3f)));
}

// Title ribbon: a raised band with folded tails tucked behind both ends.
void PaintRibbon(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // On the 760 by 180 sprite the band runs from y = 18 to 129.6 and the tails hang 32.4 lower.
  // They reach in to x = 152, within the slice border of 180, so stretching leaves them alone.
  float top = h * 0.1f, bottom = h * 0.72f, drop = h * 0.18f;
  float tailIn = w * 0.2f;
  const Color outline = Hex(0x4a0618);
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors x for the right side, so one set of points draws both tails.
    auto X = [&](float x) { return side < 0 ? x : w - x; };
    // The fifth point lies further in than the outer corners and cuts the notch into the tail's
    // end.
    std::vector<Vec2> tail{{X(8), top + drop}, {X(tailIn), top + drop}, {X(tailIn), bottom + drop},
                           {X(8), bottom + drop}, {X(w * 0.075f), (top + bottom) * 0.5f + drop}};
    Shape tailShape = Grow(Polygon(tail), 3);
    Shadow(img, tailShape, {0, 6}, 5, Hex(0x000000, 0.35f));
    Fill(img, Grow(tailShape, 2.5f), Solid(outline));
    Fill(img, tailShape, Linear({0, top + drop}, {0, bottom + drop}, {{0, Hex(0xd8284e)}, {1, Hex(0x9a0e30)}}));
    // The fold where the band turns back into the tail, in the tail's shadow colour.
    Fill(img, Polygon({{X(w * 0.13f), bottom - 2}, {X(tailIn), bottom - 2}, {X(tailIn), bottom + drop}}),
         Solid(Hex(0x5a0618)));
  }
  // Painted after both tails, since it has to cover their inner ends: it starts at 13% of the
  // width while they reach 20%.
  Shape band = RoundRect({w * 0.13f, top, w * 0.87f, bottom}, 14);
  Shadow(img, band, {0, 6}, 5, Hex(0x000000, 0.35f));
  Fill(img, Grow(band, 2.5f), Solid(outline));
  Fill(img, band, Linear({0, top}, {0, bottom}, {{0, Hex(0xff7a94)}, {0.5f, Hex(0xf0335a)}, {1, Hex(0xc81a44)}}));
  Fill(img, Subtract(band, Translate(band, {0, 4})), Solid(Hex(0xffd0da, 0.9f)));
  Fill(img, Intersect(band, RoundRect({0, bottom - 6, w, bottom + 1}, 0)), Solid(Hex(0x8a0a2a, 0.6f)));
  Fill(img, Intersect(Grow(band, -7), HalfPlane({0, (top + bottom) * 0.42f}, {0, 1})),
       Linear({0, top}, {0, (top + bottom) * 0.42f}, {{0, Hex(0xffffff, 0.35f)}, {1, Hex(0xffffff, 0.05f)}}));
}

// HUD bar along the top edge: deep navy glass, light line and shadow at the bottom.
void PaintBar(Image& img, bool atTop) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // The 22 pixels beyond the bar's free edge hold its shadow.
  float edge = atTop ? h - 22 : 22;
  // The other three sides run 60 pixels past the image, more than the corner radius of 48, so no
  // rounded corner shows and the bar seems to continue off the screen.
  Rect body = atTop ? Rect{-60, -60, w + 60, edge} : Rect{-60, edge, w + 60, h + 60};
  Shape bar = RoundRect(body, 48);
  Shadow(img, bar, {0, atTop ? 6.0f : -6.0f}, 7, Hex(0x000000, 0.45f));
  // The gradient is limited to the visible part; spread over the hidden 60 pixels as well, it
  // would not reach its end colour inside the image.
  Fill(img, bar, Linear({0, body.y0 < 0 ? 0 : body.y0}, {0, body.y1 > h ? h : body.y1},
                        atTop ? Ramp{{0, Hex(0x1a2160, 0.95f)}, {1, Hex(0x2c3590, 0.95f)}}
                              : Ramp{{0, Hex(0x2c3590, 0.95f)}, {1, Hex(0x1a2160, 0.95f)}}));
  // Puts the 3 pixel light line just inside the free edge, above it for the top bar and below it
  // for the bottom bar.
  float line = atTop ? edge - 3 : edge;
  Fill(img, Intersect(bar, RoundRect({0, line, w, line + 3}, 0)), Solid(Hex(0x9cb0ff, 0.8f)));
}

void PaintScoreFrame(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  // The pill starts at 3 and the well at 10, which leaves a pale rim 7 pixels wide. Both radii are
  // half their own height, so the rim keeps its width around the ends.
  Shape pill = RoundRect({3, 3, w - 3, h - 3}, (h - 6) * 0.5f);
  Fill(img, Grow(pill, 1.5f), Solid(Hex(0x0a0d26)));
  Fill(img, pill, Solid(Hex(0xdfe6ff)));
  Shape well = RoundRect({10, 10, w - 10, h - 10}, (h - 20) * 0.5f);
  Fill(img, Grow(well, 1.5f), Solid(Hex(0x6a78b8)));
  Fill(img, well, Linear({0, 10}, {0, h - 10}, {{0, Hex(0x0c1030)}, {1, Hex(0x1c2460)}}));
  Fill(img, Intersect(well, Subtract(well, Translate(well, {0, 5}))), Solid(Hex(0x000000, 0.4f)));
}

void PaintBarFill(Image& img, Color top, Color bottom) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  Shape pill = RoundRect({1, 1, w - 1, h - 1}, (h - 2) * 0.5f);
  Fill(img, pill, Linear({0, 1}, {0, h - 1}, {{0, Lighter(top, 0.25f)}, {0.45f, top}, {1, bottom}}));
  // The shine is a smaller pill in the upper half: on a sprite 52 high it runs from about y = 7 to
  // 22.
  Shape shine = RoundRect({h * 0.3f, h * 0.14f, w - h * 0.3f, h * 0.42f}, h * 0.14f);
  Fill(img, shine, Solid(Hex(0xffffff, 0.45f)));
  Fill(img, Intersect(pill, Subtract(pill, Translate(pill, {0, -3}))), Solid(Darker(bottom, 0.25f)));
}

// Every sprite here is made through this, so each one carries slice borders and has measurePad
// set.
SpriteDef Sliced(const char* name, int w, int h, Insets slice, std::function<void(Image&)> paint) {
  SpriteDef def = MakeSprite(name, w, h, std::move(paint));
  def.slice = slice;
  def.measurePad = true;
  return def;
}

}  // namespace

void AddPanelSprites(SpriteList& out) {
  // The insets go left, top, right, bottom; the bottom one is larger because it also has to hold
  // the shadow.
  out.push_back(Sliced("panel", 908, 1048, {96, 96, 96, 120}, PaintPanel));
  out.push_back(Sliced("panel_inner", 200, 200, {40, 40, 40, 40}, PaintInnerPanel));
  out.push_back(Sliced("panel_dark", 200, 200, {48, 48, 48, 48}, PaintDarkPanel));
  // With zero top and bottom insets only the two end caps are kept fixed, which suits shapes meant
  // to stretch in width.
  out.push_back(Sliced("toast", 400, 110, {52, 0, 52, 0}, PaintToast));
  out.push_back(Sliced("ribbon", 760, 180, {180, 0, 180, 0}, PaintRibbon));
  // The 80 goes to the side with the free edge, so line and shadow stay unstretched; the bottom
  // bar swaps the two values.
  out.push_back(Sliced("top_bar", 1080, 220, {64, 48, 64, 80}, [](Image& img) { PaintBar(img, true); }));
  out.push_back(Sliced("bottom_bar", 1080, 260, {64, 80, 64, 48}, [](Image& img) { PaintBar(img, false); }));
  out.push_back(Sliced("score_bar_frame", 640, 72, {36, 0, 36, 0}, PaintScoreFrame));
  out.push_back(Sliced("score_bar_fill", 620, 52, {26, 0, 26, 0},
                       [](Image& img) { PaintBarFill(img, Hex(0xffd21c), Hex(0xf07800)); }));
  out.push_back(Sliced("progress_bar_fill", 620, 52, {26, 0, 26, 0},
                       [](Image& img) { PaintBarFill(img, Hex(0x7ae04a), Hex(0x1f9a2a)); }));
}

}  // namespace ArtGen
