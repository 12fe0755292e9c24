/*
 * Turns an image into 8-bit RGBA bytes and has SDL_image write them out, reporting a failure as
 * text.
 */
#include "Png.h"

#include <SDL.h>
#include <SDL_image.h>

namespace ArtGen {

std::string SavePng(const Image& image, const std::string& path) {
  std::vector<uint8_t> rgba = image.ToRgba8();
  // The surface borrows these bytes instead of copying them, so rgba must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), image.Width(), image.Height(), 32,
                                                            image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return std::string("cannot wrap pixels for ") + path + ": " + SDL_GetError();
  int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) return "cannot write " + path + ": " + IMG_GetError();
  return {};
}

}  // namespace ArtGen
