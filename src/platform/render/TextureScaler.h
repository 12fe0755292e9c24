#pragma once
// TextureScaler: shrinks RGBA pictures once, at upload, so a frame never minifies a large source.
// Each output pixel is the area-weighted mean of the source pixels it covers, taken on
// premultiplied colour: transparent pixels lend no colour to the edges next to them.
#include <SDL.h>

namespace Quorrel::Platform {

class TextureScaler {
 public:
  // A new RGBA32 surface of w × h (each at least 1 and at most the source's side), or null when
  // SDL cannot make one. The source is not changed.
  static SDL_Surface* Shrink(SDL_Surface* source, int w, int h);
  // True when every pixel of an RGBA32 surface has full alpha.
  static bool Opaque(SDL_Surface* rgba);
};

}  // namespace Quorrel::Platform
