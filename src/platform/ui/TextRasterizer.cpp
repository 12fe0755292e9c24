/*
 * Breaks UTF-8 text into lines, measures them with SDL_ttf and blends them into one RGBA surface.
 * Lines, Measure and Render first make room in a process-wide cache of open faces and then borrow
 * from it, so a face pointer holds only until a later call empties the cache. Measure and Render
 * share LayOut, which makes the measured size the size of the rendered surface. Line breaking and
 * widths come from the plain face; the outlined face is used only for drawing.
 */
#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "platform/device/DebugLog.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Utf8.h"

namespace Quorrel::Platform {

namespace {

constexpr int kMaxPixelSize = 512;
constexpr size_t kMaxOpenFonts = 48;

const char* FileName(FontStyle style) { return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

// Process-wide, like SDL_ttf itself: started on first use, faces kept per size.
class FontLibrary {
 public:
  static FontLibrary& Instance() {
    static FontLibrary library;
    return library;
  }

  // The cache keeps ownership of the returned face. Null means SDL_ttf did not start or the style
  // has no usable file.
  TTF_Font* Get(FontStyle style, int pixelSize, int outline) {
    if (!started_) return nullptr;
    const std::string& path = PathFor(style);
    if (path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The outline is part of the key because TTF_SetFontOutline changes the face itself; a shared
    // face would outline plain text too.
    auto key = std::make_tuple(style, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
      Debug::LogError("text: cannot open font " + path + ": " + TTF_GetError());
      // Emptying the path makes later calls for this style return early, so the failure is logged
      // once. It must follow the log line, since `path` refers to this same string.
      paths_[static_cast<int>(style)] = "";
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, FontPtr(font));
    return font;
  }

  // Called once at the start of each rasteriser entry, before any Get: closing faces there never
  // frees one that the same call already holds (the outline pass needs two at once).
  void MakeRoomFor(size_t faces) {
    // Drops all faces at once rather than picking one: with 47 open, a request for 2 would make
    // 49, over the limit of 48, so the cache is emptied.
    if (fonts_.size() + faces > kMaxOpenFonts) fonts_.clear();
  }

  bool Available(FontStyle style) { return started_ && !PathFor(style).empty(); }

 private:
  FontLibrary() {
    // If the start fails, started_ stays false and Get returns null from then on.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Debug::LogError(std::string("text: SDL_ttf did not start (") + TTF_GetError() + "); text is not drawn");
      return;
    }
    started_ = true;
  }

  const std::string& PathFor(FontStyle style) {
    int i = static_cast<int>(style);
    if (!looked_[i]) {
      // Marked before the search, so a missing font is looked for and logged once per style.
      looked_[i] = true;
      std::error_code ec;
      std::filesystem::path bundled = Resources::ContentRoot() / "fonts" / FileName(style);
      std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / FileName(style);
      if (std::filesystem::is_regular_file(bundled, ec))
        paths_[i] = bundled.string();
      else if (std::filesystem::is_regular_file(system, ec))
        paths_[i] = system.string();
      else
        Debug::LogError(std::string("text: font ") + FileName(style) + " found neither in " + bundled.string() +
                        " nor in " + system.string() + " (install fonts-dejavu-core); text is not drawn");
    }
    return paths_[i];
  }

  struct CloseFont {
    void operator()(TTF_Font* f) const {
      // The library is a static destroyed at process exit, when SDL_ttf may already have been shut
      // down; its faces must not be closed after that.
      if (TTF_WasInit()) TTF_CloseFont(f);
    }
  };
  using FontPtr = std::unique_ptr<TTF_Font, CloseFont>;

  bool started_ = false;
  // Both arrays are indexed by the FontStyle value, so another style needs them enlarged.
  bool looked_[2] = {false, false};
  std::string paths_[2];
  std::map<std::tuple<FontStyle, int, int>, FontPtr> fonts_;
};

int WidthOf(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Breaks one paragraph at spaces; a word wider than the line is split between code points.
void WrapParagraph(TTF_Font* font, std::string_view paragraph, int width, std::vector<std::string>& out) {
  std::string line;
  size_t at = 0;
  // The `<=` lets an empty word after a trailing space through: "a " ends as the line "a " and
  // keeps its space.
  while (at <= paragraph.size()) {
    size_t space = paragraph.find(' ', at);
    if (space == std::string_view::npos) space = paragraph.size();
    std::string word(paragraph.substr(at, space - at));
    std::string candidate = line.empty() ? word : line + " " + word;
    // The whole candidate is measured, not a sum of word widths, so kerning and the joining space
    // count.
    if (WidthOf(font, candidate) <= width) {
      line = std::move(candidate);
    } else {
      if (!line.empty()) out.push_back(std::move(line));
      // A moved-from string has an unspecified value, so it is cleared before reuse.
      line.clear();
      // The word alone may still be too wide: cut it where it overflows.
      while (!word.empty() && WidthOf(font, word) > width) {
        // Each piece takes at least one code point, even one wider than the line; otherwise the
        // loop would never shorten the word.
        size_t cut = Utf8::Next(word, 0);
        for (size_t next = cut; next < word.size(); next = Utf8::Next(word, next)) {
          if (WidthOf(font, word.substr(0, Utf8::Next(word, next))) > width) break;
          cut = Utf8::Next(word, next);
        }
        out.push_back(word.substr(0, cut));
        word.erase(0, cut);
      }
      // What is left of a split word opens the next line, and the following words may join it.
      line = std::move(word);
    }
    if (space == paragraph.size()) break;
    at = space + 1;
  }
  // Runs for an empty paragraph too, so a blank line in the text stays a line.
  out.push_back(std::move(line));
}

// Matches the byte order of SDL_PIXELFORMAT_RGBA32, which is r, g, b, a on any endianness;
// Composite casts pixel rows to it.
struct Rgba {
  uint8_t r, g, b, a;
};

// Porter-Duff "over" of a glyph surface onto the RGBA block, straight (not premultiplied) alpha.
void Composite(SDL_Surface* dst, SDL_Surface* glyphs, int x, int y) {
  SDL_Surface* src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  if (!src) return;
  for (int sy = 0; sy < src->h; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows.
    auto* srow = reinterpret_cast<const Rgba*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
    auto* drow = reinterpret_cast<Rgba*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      Rgba s = srow[sx];
      // Besides saving work, this keeps `oa` above zero for the division in mix.
      if (s.a == 0) continue;
      Rgba& d = drow[dx];
      float sa = s.a / 255.0f, da = d.a / 255.0f;
      // Half-opaque white over half-opaque black: oa = 0.5 + 0.5 × 0.5 = 0.75, and each channel
      // becomes 255 × 0.5 / 0.75 = 170.
      float oa = sa + da * (1 - sa);
      auto mix = [&](uint8_t sc, uint8_t dc) {
        return static_cast<uint8_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
      };
      d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
    }
  }
  SDL_FreeSurface(src);
}

SDL_Color ToSdl(Color c, bool opaque) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), opaque ? Uint8{255} : ch(c.a)};
}

// widths runs parallel to lines and leaves the outline out, while width and height include it on
// both sides.
struct Block {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int width = 0, height = 0, lineStep = 0;
};

// Breaks at '\n', and at spaces when wrapping, measuring with `font` (null: no wrapping).
std::vector<std::string> BreakLines(TTF_Font* font, const TextRasterSpec& spec) {
  std::vector<std::string> out;
  std::string_view text = spec.text;
  size_t at = 0;
  while (true) {
    size_t nl = text.find('\n', at);
    std::string_view paragraph = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    if (font && spec.wrapWidth > 0)
      WrapParagraph(font, paragraph, spec.wrapWidth, out);
    else
      out.emplace_back(paragraph);
    // The check comes after the push, so "a\n" gives two lines, the second one empty.
    if (nl == std::string_view::npos) break;
    at = nl + 1;
  }
  return out;
}

Block LayOut(TTF_Font* font, const TextRasterSpec& spec) {
  Block b;
  b.lines = BreakLines(font, spec);
  b.lineStep = static_cast<int>(std::lround(TTF_FontLineSkip(font) * spec.lineSpacing));
  for (const std::string& line : b.lines) {
    b.widths.push_back(WidthOf(font, line));
    b.width = std::max(b.width, b.widths.back());
  }
  int lines = static_cast<int>(b.lines.size());
  b.width += 2 * spec.outline;
  // The last line adds the font's full height instead of a step: 3 lines with step 20 and height
  // 24 take 2 × 20 + 24 = 64, plus the outline.
  b.height = (lines > 0 ? b.lineStep * (lines - 1) + TTF_FontHeight(font) : 0) + 2 * spec.outline;
  return b;
}

}  // namespace

bool TextRasterizer::FontAvailable(FontStyle style) { return FontLibrary::Instance().Available(style); }

std::vector<std::string> TextRasterizer::Lines(const TextRasterSpec& spec) {
  FontLibrary::Instance().MakeRoomFor(1);
  // Without a font the text still breaks at '\n', just not at the wrap width.
  return BreakLines(FontLibrary::Instance().Get(spec.style, spec.pixelSize, 0), spec);
}

Vector2 TextRasterizer::Measure(const TextRasterSpec& spec) {
  FontLibrary::Instance().MakeRoomFor(1);
  TTF_Font* font = FontLibrary::Instance().Get(spec.style, spec.pixelSize, 0);
  if (!font || spec.text.empty()) return {};
  Block b = LayOut(font, spec);
  return {static_cast<float>(b.width), static_cast<float>(b.height)};
}

SDL_Surface* TextRasterizer::Render(const TextRasterSpec& spec) {
  FontLibrary& library = FontLibrary::Instance();
  // Counts both faces up front, because fetching the second must not close the first.
  library.MakeRoomFor(spec.outline > 0 ? 2 : 1);
  TTF_Font* font = library.Get(spec.style, spec.pixelSize, 0);
  TTF_Font* outlineFont = spec.outline > 0 ? library.Get(spec.style, spec.pixelSize, spec.outline) : nullptr;
  if (!font || spec.text.empty()) return nullptr;
  Block b = LayOut(font, spec);
  // Text made only of newlines has no width without an outline, so there is nothing to draw.
  if (b.width <= 0 || b.height <= 0) return nullptr;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!block) return nullptr;
  // Composite blends onto what is already there, so the block must start fully transparent.
  SDL_memset(block->pixels, 0, static_cast<size_t>(block->pitch) * static_cast<size_t>(block->h));

  SDL_Color fill = ToSdl(spec.color, true);
  SDL_Color edge = ToSdl(spec.outlineColor, false);
  for (size_t i = 0; i < b.lines.size(); ++i) {
    const std::string& line = b.lines[i];
    if (line.empty()) continue;
    int inner = b.width - 2 * spec.outline;
    int x = spec.align == 1 ? (inner - b.widths[i]) / 2 : spec.align == 2 ? inner - b.widths[i] : 0;
    int y = static_cast<int>(i) * b.lineStep;
    if (outlineFont) {
      // The outline goes down first so that the fill covers its inner part.
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, line.c_str(), edge)) {
        Composite(block, s, x, y);
        SDL_FreeSurface(s);
      }
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), fill)) {
      // The outlined glyphs extend by the outline on every side, so the fill is moved in by that
      // much to sit in their middle.
      Composite(block, s, x + spec.outline, y + spec.outline);
      SDL_FreeSurface(s);
    }
  }
  return block;
}

}  // namespace Quorrel::Platform
