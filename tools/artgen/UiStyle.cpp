/*
 * Layers a glyph from back to front: shadow, grown outline, then the face, whose gradient spans
 * the glyph's own bounds.
 */
#include "UiStyle.h"

namespace ArtGen {

void DrawGlyph(Image& image, const Shape& glyph, float outline) {
  Shadow(image, Grow(glyph, outline), {0, outline * 1.4f}, outline, Hex(0x000000, 0.3f));
  Fill(image, Grow(glyph, outline), Solid(Hex(0x1a1f3a, 0.55f)));
  Rect b = glyph.bounds;
  Fill(image, glyph, Linear({0, b.y0}, {0, b.y1}, {{0, White}, {1, Hex(0xe4e9f4)}}));
}

}  // namespace ArtGen
