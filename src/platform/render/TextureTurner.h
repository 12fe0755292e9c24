#pragma once
// TextureTurner: draws a turned picture for the software renderer, whose own turning scales,
// rotates and blends through two temporary surfaces at every draw. Only the pixels the turned
// quad covers are computed, row span by row span, each sampled bilinearly on premultiplied
// colour (a transparent neighbour lends no colour to an edge) and written with straight alpha,
// ready to be blended as any picture is.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Quorrel::Platform {

class TextureTurner {
 public:
  // Pixels are 32-bit values, red in the lowest byte and alpha in the highest
  // (SDL_PIXELFORMAT_ABGR8888 on any byte order).
  // The picture to turn, premultiplied, kept by the turner.
  struct Source {
    std::vector<uint32_t> premultiplied;  // w × h
    int w = 0, h = 0;
  };
  static Source Prepare(SDL_Surface* surface);

  // Where on the screen a quad lands: `center` and `w` × `h` in screen pixels (y down), turned
  // clockwise by `angleDeg`, showing `src` of the source, flipped before it turns.
  struct Quad {
    float centerX = 0, centerY = 0, w = 0, h = 0, angleDeg = 0;
    SDL_Rect src{};
    bool flipX = false, flipY = false;
  };
  // Fills `out` (straight alpha) with the turned quad cut to `bounds`; `at` receives where
  // on the screen out's top-left pixel goes and its size. False when nothing is left to draw.
  static bool Turn(const Source& source, const Quad& quad, const SDL_Rect& bounds, std::vector<uint32_t>& out,
                   SDL_Rect* at);
};

}  // namespace Quorrel::Platform
