/*
 * Shrinks pictures by area averaging, one axis at a time. AreaTaps works out which source pixels
 * feed each output pixel and how strongly; Shrink builds one such table per axis, averages along
 * rows into a float buffer, then down the columns of that buffer. Colour stays multiplied by alpha
 * through both passes and is divided out only when the bytes are written. Opaque is an independent
 * scan of the alpha bytes.
 */
#include "platform/render/TextureScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Quorrel::Platform {

namespace {

// For each output column (or row), the source span it covers and the weight of every source
// pixel within it; the weights of one output pixel sum to one.
struct Taps {
  std::vector<int> first;     // first source index per output
  std::vector<int> count;     // how many source pixels
  std::vector<float> weight;  // `count` weights per output, laid end to end
  std::vector<int> offset;    // where each output's weights start
};

// Shrinking 5 pixels to 2 gives a ratio of 2.5: output 0 covers 0 to 2.5 and takes pixels 0, 1, 2
// with weights 0.4, 0.4, 0.2, while output 1 starts at pixel 2 with 0.2, 0.4, 0.4. Pixel 2 is
// shared between them. `to` must be at least 1, which Shrink's clamp provides.
Taps AreaTaps(int from, int to) {
  Taps t;
  const double ratio = static_cast<double>(from) / to;
  t.first.resize(static_cast<size_t>(to));
  t.count.resize(static_cast<size_t>(to));
  t.offset.resize(static_cast<size_t>(to));
  for (int o = 0; o < to; ++o) {
    const double a = o * ratio, b = (o + 1) * ratio;
    const int i0 = static_cast<int>(std::floor(a));
    // The limit keeps a rounding error in b from adding a pixel past the source's end.
    const int i1 = std::min(from, static_cast<int>(std::ceil(b)));
    t.first[static_cast<size_t>(o)] = i0;
    t.count[static_cast<size_t>(o)] = i1 - i0;
    t.offset[static_cast<size_t>(o)] = static_cast<int>(t.weight.size());
    for (int i = i0; i < i1; ++i)
      t.weight.push_back(static_cast<float>((std::min<double>(b, i + 1) - std::max<double>(a, i)) / ratio));
  }
  return t;
}

}  // namespace

// The caller owns the returned surface and frees it.
SDL_Surface* TextureScaler::Shrink(SDL_Surface* source, int w, int h) {
  if (!source) return nullptr;
  SDL_Surface* src = source->format->format == SDL_PIXELFORMAT_RGBA32
                         ? source
                         : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  if (!src) return nullptr;
  // Never enlarges: asking for 300 from a 200 wide source gives 200, so callers should read the
  // size from the result.
  w = std::clamp(w, 1, src->w);
  h = std::clamp(h, 1, src->h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    const Taps across = AreaTaps(src->w, w), down = AreaTaps(src->h, h);
    // Rows first, into premultiplied floats w wide; then columns of those into the output.
    std::vector<float> rows(static_cast<size_t>(src->h) * static_cast<size_t>(w) * 4);
    for (int y = 0; y < src->h; ++y) {
      // Rows are stepped by pitch, because SDL may pad them beyond w × 4 bytes.
      const auto* line = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
      float* dst = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
      for (int x = 0; x < w; ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        const int first = across.first[static_cast<size_t>(x)];
        const float* wt = across.weight.data() + across.offset[static_cast<size_t>(x)];
        for (int k = 0; k < across.count[static_cast<size_t>(x)]; ++k) {
          const uint8_t* p = line + static_cast<ptrdiff_t>(first + k) * 4;
          // Weighting by alpha keeps hidden colour out. Opaque red averaged equally with
          // transparent green gives r = 32512.5 and a = 127.5, so r / a is still 255: pure red at
          // half alpha.
          const float pa = p[3] * wt[k];
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
        dst[x * 4 + 0] = r;
        dst[x * 4 + 1] = g;
        dst[x * 4 + 2] = b;
        dst[x * 4 + 3] = a;
      }
    }
    // The row pass covered every source row, so the rows named by `down` are ready in the buffer.
    for (int y = 0; y < h; ++y) {
      auto* line = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
      const int first = down.first[static_cast<size_t>(y)];
      const float* wt = down.weight.data() + down.offset[static_cast<size_t>(y)];
      for (int x = 0; x < w; ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int k = 0; k < down.count[static_cast<size_t>(y)]; ++k) {
          const float* p = rows.data() + (static_cast<size_t>(first + k) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
          r += p[0] * wt[k];
          g += p[1] * wt[k];
          b += p[2] * wt[k];
          a += p[3] * wt[k];
        }
        uint8_t* q = line + x * 4;
        // a is alpha × 255 here; colours are premultiplied by it.
        if (a <= 0) {
          q[0] = q[1] = q[2] = q[3] = 0;
          continue;
        }
        // Rounds to nearest; the clamp catches float error that would push a full value above 255
        // and wrap it.
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
        q[0] = byte(r / a);
        q[1] = byte(g / a);
        q[2] = byte(b / a);
        q[3] = byte(a);
      }
    }
  }
  // Frees only the converted copy, also when `out` could not be made; the caller's surface is left
  // alone.
  if (src != source) SDL_FreeSurface(src);
  return out;
}

// Null or another pixel format gives false, so false does not prove that a transparent pixel
// exists. RGBA32 means R, G, B, A in byte order, which puts alpha at offset 3.
bool TextureScaler::Opaque(SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* line = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (line[x * 4 + 3] != 255) return false;
  }
  return true;
}

}  // namespace Quorrel::Platform
