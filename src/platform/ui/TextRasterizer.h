#pragma once
// TextRasterizer: lays out and renders UTF-8 text with SDL_ttf into RGBA pixels. SDL_ttf is
// started once per process on first use; the DejaVu Sans faces are looked for in the content
// folder's fonts/ and then in /usr/share/fonts/truetype/dejavu (fonts-dejavu-core), and opened
// once per pixel size. A missing font gives one log line and no text, never a crash.
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace Quorrel::Platform {

enum class FontStyle { Normal, Bold };

struct TextRasterSpec {
  std::string text;
  FontStyle style = FontStyle::Normal;
  int pixelSize = 16;
  int wrapWidth = 0;        // pixels; 0 keeps each paragraph on one line
  float lineSpacing = 1;
  int align = 0;            // lines within the block: 0 left, 1 centre, 2 right
  Color color;              // glyph colour; its alpha is applied when drawing, not here
  int outline = 0;          // pixels of outline around each glyph; 0 for none
  Color outlineColor;
  bool operator==(const TextRasterSpec&) const = default;
};

class TextRasterizer {
 public:
  // The lines the text breaks into: at '\n', and at spaces (or inside a word too long for a
  // line) when wrapping.
  static std::vector<std::string> Lines(const TextRasterSpec& spec);
  // The block's size in pixels, outline included; zero when the font is unavailable.
  static Vector2 Measure(const TextRasterSpec& spec);
  // A new RGBA surface the caller owns, or null for empty text or a missing font.
  static SDL_Surface* Render(const TextRasterSpec& spec);
  static bool FontAvailable(FontStyle style);
};

}  // namespace Quorrel::Platform
