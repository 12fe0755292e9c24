#include "platform/render/TextureTurner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Quorrel::Platform {

namespace {

// The dx for which lo <= k * dx + m <= hi, as [from, to]; empty when from > to.
std::pair<float, float> Solve(float k, float m, float lo, float hi) {
  if (std::fabs(k) < 1e-6f) return m >= lo && m <= hi ? std::pair{-1e9f, 1e9f} : std::pair{1.0f, -1.0f};
  float a = (lo - m) / k, b = (hi - m) / k;
  if (a > b) std::swap(a, b);
  return {a, b};
}

// a + (b - a) × t / 256 on all four bytes at once, two bytes apart in each half; t in 0..255.
uint32_t Lerp(uint32_t a, uint32_t b, uint32_t t) {
  const uint32_t keep = 256 - t;
  const uint32_t rb = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
  const uint32_t ga = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
  return rb | (ga << 8);
}

// 255 / a in 16.16, turning premultiplied colour back to straight.
const std::array<uint32_t, 256>& Unpremultiply() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
    return t;
  }();
  return table;
}

}  // namespace

TextureTurner::Source TextureTurner::Prepare(SDL_Surface* surface) {
  Source s;
  if (!surface) return s;
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return s;
  s.w = rgba->w;
  s.h = rgba->h;
  s.premultiplied.resize(static_cast<size_t>(s.w) * static_cast<size_t>(s.h));
  uint32_t* out = s.premultiplied.data();
  for (int y = 0; y < s.h; ++y) {
    const auto* line = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < s.w; ++x) {
      const uint8_t* p = line + x * 4;  // R G B A bytes
      const uint32_t a = p[3];
      auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
      *out++ = times(p[0]) | times(p[1]) << 8 | times(p[2]) << 16 | a << 24;
    }
  }
  if (rgba != surface) SDL_FreeSurface(rgba);
  return s;
}

bool TextureTurner::Turn(const Source& source, const Quad& q, const SDL_Rect& bounds, std::vector<uint32_t>& out,
                         SDL_Rect* at) {
  if (source.w <= 0 || q.w <= 0 || q.h <= 0 || q.src.w <= 0 || q.src.h <= 0) return false;
  const float rad = q.angleDeg * 3.14159265358979f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  // Source pixels per screen pixel along the quad's sides; the quad reaches one source pixel
  // further, where bilinear sampling fades its edge out.
  const float su = static_cast<float>(q.src.w) / q.w, sv = static_cast<float>(q.src.h) / q.h;
  const float halfW = q.w / 2 + 1 / su, halfH = q.h / 2 + 1 / sv;
  const float ex = halfW * std::fabs(c) + halfH * std::fabs(s), ey = halfW * std::fabs(s) + halfH * std::fabs(c);
  const int x0 = std::max(bounds.x, static_cast<int>(std::floor(q.centerX - ex)));
  const int y0 = std::max(bounds.y, static_cast<int>(std::floor(q.centerY - ey)));
  const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(q.centerX + ex)));
  const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(q.centerY + ey)));
  if (x1 <= x0 || y1 <= y0) return false;
  const int w = x1 - x0, h = y1 - y0;
  out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  *at = {x0, y0, w, h};

  // Screen offset d from the centre to quad-local l (y down, turned back): l = R(-angle) d.
  // Source positions step in 16.16 fixed point along each row.
  const float fx = q.flipX ? -1.0f : 1.0f, fy = q.flipY ? -1.0f : 1.0f;
  const uint32_t* texels = source.premultiplied.data();
  const int left = std::max(0, q.src.x), top = std::max(0, q.src.y);
  const int right = std::min(source.w, q.src.x + q.src.w), bottom = std::min(source.h, q.src.y + q.src.h);
  const ptrdiff_t stride = source.w;
  auto texel = [&](int x, int y) -> uint32_t {
    return x < left || y < top || x >= right || y >= bottom ? 0u : texels[y * stride + x];
  };
  const auto& back = Unpremultiply();
  const int32_t du = static_cast<int32_t>(std::lround(fx * c * su * 65536.0f));
  const int32_t dv = static_cast<int32_t>(std::lround(-fy * s * sv * 65536.0f));
  for (int y = y0; y < y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - q.centerY;
    // The row's span inside the quad: |c dx + s dy| <= halfW and |-s dx + c dy| <= halfH.
    const auto [a0, a1] = Solve(c, s * dy, -halfW, halfW);
    const auto [b0, b1] = Solve(-s, c * dy, -halfH, halfH);
    const float from = std::max(a0, b0), to = std::min(a1, b1);
    if (from > to) continue;
    const int sx0 = std::max(x0, static_cast<int>(std::ceil(q.centerX + from - 0.5f)));
    const int sx1 = std::min(x1 - 1, static_cast<int>(std::floor(q.centerX + to - 0.5f)));
    if (sx1 < sx0) continue;
    const float dx0 = static_cast<float>(sx0) + 0.5f - q.centerX;
    int32_t u = static_cast<int32_t>(std::lround(((fx * (c * dx0 + s * dy) + q.w / 2) * su + static_cast<float>(q.src.x) - 0.5f) * 65536.0f));
    int32_t v = static_cast<int32_t>(std::lround(((fy * (-s * dx0 + c * dy) + q.h / 2) * sv + static_cast<float>(q.src.y) - 0.5f) * 65536.0f));
    uint32_t* o = out.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(w) + (sx0 - x0);
    for (int x = sx0; x <= sx1; ++x, u += du, v += dv, ++o) {
      const int tx = u >> 16, ty = v >> 16;  // arithmetic shifts: floor for negative positions too
      const uint32_t wx = (static_cast<uint32_t>(u) >> 8) & 255u, wy = (static_cast<uint32_t>(v) >> 8) & 255u;
      uint32_t p00, p10, p01, p11;
      if (tx >= left && ty >= top && tx + 1 < right && ty + 1 < bottom) {
        const uint32_t* p = texels + ty * stride + tx;
        p00 = p[0];
        p10 = p[1];
        p01 = p[stride];
        p11 = p[stride + 1];
      } else {
        p00 = texel(tx, ty);
        p10 = texel(tx + 1, ty);
        p01 = texel(tx, ty + 1);
        p11 = texel(tx + 1, ty + 1);
      }
      if ((p00 | p10 | p01 | p11) == 0) continue;
      const uint32_t pixel = Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
      const uint32_t a = pixel >> 24;
      if (a == 0) continue;
      if (a == 255) {
        *o = pixel;
        continue;
      }
      const uint32_t scale = back[a];
      auto channel = [&](int shift) { return std::min<uint32_t>(255, (((pixel >> shift) & 255u) * scale + 32768) >> 16) << shift; };
      *o = channel(0) | channel(8) | channel(16) | (a << 24);
    }
  }
  return true;
}

}  // namespace Quorrel::Platform
