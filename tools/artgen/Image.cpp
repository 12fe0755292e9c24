/*
 * Stores and combines pixels as premultiplied floats, taking straight colours in and giving
 * straight bytes out. Blend and Fill multiply colour by alpha on entry, Draw and Resized work on
 * the stored values directly, and ToRgba8 divides alpha out again. Code that writes pixels by
 * another route must premultiply them too, or they come out too bright.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"

namespace ArtGen {

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Image::Blend(int x, int y, Color color, float coverage) {
  float a = Clamp01(color.a * coverage);
  if (a <= 0) return;
  // There is no range check on x and y here, so callers clip first, as DrawLabel does.
  Pixel& p = At(x, y);
  float keep = 1 - a;
  p.r = color.r * a + p.r * keep;
  p.g = color.g * a + p.g * keep;
  p.b = color.b * a + p.b * keep;
  p.a = a + p.a * keep;
}

void Image::Composite(const Image& layer, float opacity) { Draw(layer, 0, 0, opacity); }

void Image::Draw(const Image& src, int ox, int oy, float opacity) {
  for (int y = 0; y < src.height_; ++y) {
    // Parts of src that fall outside this image are skipped, so negative offsets are fine.
    int ty = y + oy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < src.width_; ++x) {
      int tx = x + ox;
      if (tx < 0 || tx >= width_) continue;
      const Pixel& s = src.At(x, y);
      if (s.a <= 0) continue;
      Pixel& d = At(tx, ty);
      float keep = 1 - s.a * opacity;
      d.r = s.r * opacity + d.r * keep;
      // The source already carries its alpha, so only opacity is applied here; multiplying by s.a
      // again would darken soft edges.
      d.g = s.g * opacity + d.g * keep;
      d.b = s.b * opacity + d.b * keep;
      d.a = s.a * opacity + d.a * keep;
    }
  }
}

void Image::Fill(Color color) {
  // Replaces what was there, alpha included, instead of blending over it.
  for (Pixel& p : pixels_) p = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

Image Image::Resized(int width, int height) const {
  Image out(width, height);
  // Each output pixel averages the source area it covers, weighted by overlap. Going from 3 to 2
  // pixels, the first covers 0..1.5 and takes pixel 0 at weight 1 and pixel 1 at 0.5. Enlarging by
  // a whole factor just repeats pixels, which keeps edges blocky.
  float sx = static_cast<float>(width_) / width;
  float sy = static_cast<float>(height_) / height;
  for (int y = 0; y < height; ++y) {
    float fy0 = y * sy, fy1 = (y + 1) * sy;
    for (int x = 0; x < width; ++x) {
      float fx0 = x * sx, fx1 = (x + 1) * sx;
      Pixel sum;
      float weight = 0;
      for (int iy = static_cast<int>(fy0); iy < std::min(static_cast<int>(std::ceil(fy1)), height_); ++iy) {
        float wy = std::min(fy1, iy + 1.0f) - std::max(fy0, static_cast<float>(iy));
        for (int ix = static_cast<int>(fx0); ix < std::min(static_cast<int>(std::ceil(fx1)), width_); ++ix) {
          float w = wy * (std::min(fx1, ix + 1.0f) - std::max(fx0, static_cast<float>(ix)));
          const Pixel& s = At(ix, iy);
          sum.r += s.r * w;
          sum.g += s.g * w;
          sum.b += s.b * w;
          sum.a += s.a * w;
          weight += w;
        }
      }
      if (weight > 0) out.At(x, y) = {sum.r / weight, sum.g / weight, sum.b / weight, sum.a / weight};
    }
  }
  return out;
}

std::vector<uint8_t> Image::ToRgba8() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    // Half a step of fixed-pattern dither hides banding in wide, smooth gradients.
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    // The hash depends only on the pixel's index, so the same image gives the same bytes each
    // time.
    float dither = static_cast<float>(h & 0xffff) / 65536.0f - 0.5f;
    // At a level of 100.25 about a quarter of the pixels round up to 101. One dither value serves
    // all three channels, so greys stay grey.
    auto byte = [dither](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f + dither), 0L, 255L)); };
    const Pixel& p = pixels_[i];
    float a = Clamp01(p.a);
    // Fully transparent pixels have no colour to recover and come out black.
    float inv = a > 1e-6f ? 1.0f / a : 0.0f;
    out[i * 4 + 0] = byte(Clamp01(p.r * inv));
    out[i * 4 + 1] = byte(Clamp01(p.g * inv));
    out[i * 4 + 2] = byte(Clamp01(p.b * inv));
    // Alpha is rounded without dither, so empty areas stay exactly 0 and solid ones exactly 255.
    out[i * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
  }
  return out;
}

}  // namespace ArtGen
