/*
 * Lays sprites out in a labelled grid, up to eight to a row, on one new image. Each entry gets a
 * checkerboard, then its picture scaled and centred, then its name. Entry images are borrowed
 * through pointers, which must not be null. A font that fails to open costs only the labels.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "Canvas.h"

namespace ArtGen {
namespace {

constexpr int MaxColumns = 8;
constexpr int LabelHeight = 26;
constexpr int Gap = 10;

// Draws white text with its top-left corner at (x, y), clipped to maxWidth.
void DrawLabel(Image& sheet, TTF_Font* font, const std::string& text, int x, int y, int maxWidth) {
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  // RGBA32 fixes the byte order in memory, so byte 3 of a pixel is alpha on every platform.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  int w = std::min(rgba->w, maxWidth);
  // Short text is centred within maxWidth; longer text starts at x and loses its right end.
  x += (maxWidth - w) / 2;
  for (int ty = 0; ty < rgba->h; ++ty) {
    // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + ty * rgba->pitch;
    for (int tx = 0; tx < w; ++tx) {
      int px = x + tx, py = y + ty;
      if (px < 0 || py < 0 || px >= sheet.Width() || py >= sheet.Height()) continue;
      sheet.Blend(px, py, Hex(0xe8ecff), row[tx * 4 + 3] / 255.0f);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

}  // namespace

Image ContactSheet(const std::vector<SheetEntry>& entries, const std::string& fontPath, int cell, bool enlarge) {
  // At least one column keeps the divisions below valid for an empty list.
  int columns = std::clamp(static_cast<int>(entries.size()), 1, MaxColumns);
  // Rounds up: 17 entries in 8 columns give (17 + 7) / 8 = 3 rows.
  int rows = static_cast<int>((entries.size() + columns - 1) / columns);
  int pitchX = cell + Gap, pitchY = cell + LabelHeight + Gap;
  Image sheet(columns * pitchX + Gap, std::max(rows, 1) * pitchY + Gap);
  sheet.Fill(Hex(0x1b1f3a));

  TTF_Font* font = nullptr;
  if (TTF_Init() == 0) font = TTF_OpenFont(fontPath.c_str(), 15);
  if (!font) std::fprintf(stderr, "artgen: no labels on the contact sheet (cannot open font %s)\n", fontPath.c_str());

  for (size_t i = 0; i < entries.size(); ++i) {
    int cx = Gap + static_cast<int>(i % columns) * pitchX;
    int cy = Gap + static_cast<int>(i / columns) * pitchY;
    // Checkerboard shows transparency; the mid tones show both light and dark art.
    ForEachPixel(sheet, {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cx + cell),
                         static_cast<float>(cy + cell)},
                 [&](int x, int y, Vec2) {
                   bool odd = (((x - cx) / 16) + ((y - cy) / 16)) % 2 != 0;
                   sheet.Blend(x, y, odd ? Hex(0x4a5078) : Hex(0x3a3f63), 1);
                 });
    const Image& img = *entries[i].image;
    float scale = static_cast<float>(cell) / std::max(img.Width(), img.Height());
    if (!enlarge) scale = std::min(scale, 1.0f);
    // A long thin strip could truncate to zero: 1000 by 4 in a cell of 100 scales to a height of
    // 0.4, so one pixel is the minimum.
    int w = std::max(1, static_cast<int>(img.Width() * scale)), h = std::max(1, static_cast<int>(img.Height() * scale));
    Image shown = (w == img.Width() && h == img.Height()) ? img : img.Resized(w, h);
    sheet.Draw(shown, cx + (cell - w) / 2, cy + (cell - h) / 2);
    if (font) DrawLabel(sheet, font, entries[i].name, cx, cy + cell + 4, cell);
  }
  // The font has to be closed before TTF_Quit shuts the library down.
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return sheet;
}

}  // namespace ArtGen
