/*
 * Copies the renderer's output into a tightly packed RGBA buffer, from which single pixels can be
 * looked up or a PNG written. SaveScreenshot chains the read and the write, and both report
 * failure through the optional error string.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

namespace Quorrel::Platform {

std::optional<Screenshot> Screenshot::Read(SDL_Renderer* renderer, std::string* error) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    if (error) *error = renderer ? SDL_GetError() : "no renderer";
    return std::nullopt;
  }
  Screenshot shot;
  shot.width = w;
  shot.height = h;
  // Widened before multiplying, so a large output does not overflow int.
  shot.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), w * 4) != 0) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  // Every pixel of the screen is opaque; renderers that keep no alpha read back 0 here.
  for (size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
  return shot;
}

bool Screenshot::SavePng(const std::filesystem::path& file, std::string* error) const {
  if (width <= 0 || height <= 0) {
    if (error) *error = "the picture is empty";
    return false;
  }
  // The surface borrows the buffer instead of copying it, so rgba must stay unchanged until
  // SDL_FreeSurface, which leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = IMG_GetError();
    return false;
  }
  return true;
}

Color Screenshot::PixelAt(int x, int y) const {
  // Rows are stored from the top while y counts from the bottom: at height 600, y 0 is row 599 and
  // y 599 is row 0.
  int row = height - 1 - y;
  if (x < 0 || x >= width || row < 0 || row >= height) return Color::Clear();
  const uint8_t* p = rgba.data() + (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
  auto shot = Screenshot::Read(renderer, error);
  // A failed read skips the save, so its reason stays in error.
  return shot && shot->SavePng(file, error);
}

}  // namespace Quorrel::Platform
