// The ten colour bubbles, indexed like the game's colour enumeration (Black = 0 … Yellow = 9).
// Each carries its own symbol so colour-blind players can tell them apart.
#include <string>

#include "Shading.h"
#include "Sprite.h"
#include "Symbols.h"

namespace ArtGen {
namespace {

struct BubbleStyle {
  SphereLook look;
  SymbolKind symbol;
  Color symbolFill;
  Color symbolEdge;  // embossed lower edge that keeps the symbol legible on light bodies
};

SphereLook Look(uint32_t light, uint32_t base, uint32_t dark, uint32_t rim, uint32_t outline, float gloss = 0.6f) {
  SphereLook look;
  look.light = Hex(light);
  look.base = Hex(base);
  look.dark = Hex(dark);
  look.rim = Hex(rim);
  look.outline = Hex(outline, 0.95f);
  look.gloss = gloss;
  return look;
}

const BubbleStyle Styles[10] = {
    {Look(0x8a93a8, 0x3b4150, 0x252a36, 0x14171f, 0x07080c, 0.5f), SymbolKind::Moon, Hex(0xb9c2d6),
     Hex(0x0c0e14, 0.7f)},
    {Look(0x8fd0ff, 0x2f86f2, 0x1a5cc4, 0x0f3a8a, 0x0a2560), SymbolKind::Drop, Hex(0xbfe4ff),
     Hex(0x0d3b8c, 0.6f)},
    {Look(0xe3ad7c, 0xa8652f, 0x7d461d, 0x52290c, 0x2f1605), SymbolKind::Square, Hex(0xf2cfa6),
     Hex(0x4a2408, 0.6f)},
    {Look(0xa8f08a, 0x3cc13b, 0x21922a, 0x0f6219, 0x083d0e), SymbolKind::Triangle, Hex(0xd3fbc0),
     Hex(0x0d5a18, 0.55f)},
    {Look(0xffcf85, 0xff8d1e, 0xe06408, 0xa84003, 0x612200), SymbolKind::Diamond, Hex(0xffe2b8),
     Hex(0x9a3a00, 0.55f)},
    {Look(0xffc4e6, 0xff68b9, 0xe03b95, 0xa81e6a, 0x66093e), SymbolKind::Heart, Hex(0xffe0f1),
     Hex(0x9c1860, 0.55f)},
    {Look(0xd5a9ff, 0x9a4fe8, 0x7330c4, 0x4a1690, 0x2a0858), SymbolKind::Ring, Hex(0xe6cfff),
     Hex(0x43127f, 0.6f)},
    {Look(0xff9f95, 0xec3038, 0xc4171f, 0x8a0a12, 0x520409), SymbolKind::Cross, Hex(0xffc8c4),
     Hex(0x7e0810, 0.6f)},
    {Look(0xffffff, 0xe8edf5, 0xc3cddc, 0x8c9ab0, 0x4c5a70, 0.45f), SymbolKind::Dot, Hex(0x9fb0c8),
     Hex(0xffffff, 0.9f)},
    {Look(0xfff6b0, 0xffd21c, 0xf0ab00, 0xb67800, 0x6b4300), SymbolKind::Star, Hex(0xfff6c8),
     Hex(0xa06400, 0.6f)},
};

void PaintBubble(Image& image, const BubbleStyle& style) {
  float s = static_cast<float>(image.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.5f;
  DrawGlossyBall(image, c, r, style.look, [&] {
    // White bubbles carry an engraved (darker) symbol with a light lower lip; the others a raised,
    // lighter one with a dark lip.
    Shape symbol = SymbolShape(style.symbol, c + Vec2{0, r * 0.02f}, r * 0.4f);
    FillSoft(image, Translate(symbol, {0, r * 0.045f}), style.symbolEdge, r * 0.02f);
    Fill(image, symbol, style.symbolFill);
  });
}

}  // namespace

void AddBubbleSprites(SpriteList& out) {
  for (int i = 0; i < 10; ++i) {
    const BubbleStyle* style = &Styles[i];
    out.push_back(MakeSprite("bubble_" + std::to_string(i), 128, 128, [style](Image& img) { PaintBubble(img, *style); }));
  }
}

}  // namespace ArtGen
