#pragma once
// Screenshot: the pixels a renderer has drawn, read back (SDL_RenderReadPixels) as RGBA, and
// saved as PNG. Read before the frame is presented: after a present the back buffer of a window
// is undefined (an offscreen renderer keeps its pixels).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Quorrel::Platform {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel

  // Null (and the reason in `error`) when the renderer cannot be read.
  static std::optional<Screenshot> Read(SDL_Renderer* renderer, std::string* error = nullptr);
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  // The pixel at screen point (x, y), y from the bottom like every screen point of the engine;
  // transparent black outside.
  Color PixelAt(int x, int y) const;
};

// Reads the renderer's pixels and writes them to `file`; false with the reason on failure.
bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace Quorrel::Platform
