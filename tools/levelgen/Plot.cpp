#include "Plot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Plan.h"

namespace Quorrel::Levelgen {

namespace {

constexpr int BarWidth = 2;
constexpr int Height = 300;
constexpr int Margin = 20;

struct Canvas {
  int width;
  int height;
  std::vector<uint32_t> pixels;  // 0xAABBGGRR, as SDL's ABGR8888 stores it on little-endian machines

  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) pixels[static_cast<size_t>(y * width + x)] = colour;
  }
};

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (b << 16) | (g << 8) | r; }

}  // namespace

bool PlotCurve(const std::string& path, std::string& error) {
  Canvas canvas{LevelCount * BarWidth + 2 * Margin, Height + 2 * Margin, {}};
  canvas.pixels.assign(static_cast<size_t>(canvas.width * canvas.height), Rgb(250, 250, 245));
  const int plotBottom = Margin + Height;
  // Grid lines at every tenth of the scale and at the loop range.
  for (int k = 0; k <= 10; ++k) {
    const int y = plotBottom - k * Height / 10;
    canvas.Fill(Margin, y, canvas.width - Margin, y + 1, Rgb(220, 220, 215));
  }
  for (int n : {LoopStart, LoopEnd}) {
    const int x = Margin + (n - 1) * BarWidth;
    canvas.Fill(x, Margin, x + 1, plotBottom, Rgb(120, 160, 220));
  }
  for (int n = 1; n <= LevelCount; ++n) {
    const double d = CurveDifficulty(n);
    const int top = plotBottom - static_cast<int>(d * Height);
    const uint32_t colour = CurveHard(n) ? Rgb(210, 60, 50) : Rgb(70, 150, 90);
    const int x = Margin + (n - 1) * BarWidth;
    canvas.Fill(x, top, x + BarWidth, plotBottom, colour);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels.data(), canvas.width, canvas.height, 32,
                                                            canvas.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    error = path + ": cannot make the image: " + SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = path + ": cannot write the PNG: " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace Quorrel::Levelgen
