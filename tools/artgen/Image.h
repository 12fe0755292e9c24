#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Color.h"

namespace ArtGen {

// Float RGBA canvas, stored premultiplied so layers composite without dark fringes.
class Image {
 public:
  struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
  };

  Image() = default;
  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  Pixel& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Source-over of a straight colour weighted by coverage (0..1).
  void Blend(int x, int y, Color color, float coverage);

  // Draws a layer of the same size over this one.
  void Composite(const Image& layer, float opacity = 1.0f);
  // Draws another image with its top-left corner at (x, y).
  void Draw(const Image& src, int x, int y, float opacity = 1.0f);
  void Fill(Color color);

  // Area-averaged resize; good for shrinking sprites onto a contact sheet.
  Image Resized(int width, int height) const;

  // Straight-alpha 8-bit RGBA rows, top row first.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace ArtGen
