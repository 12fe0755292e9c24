/*
 * Produces repeatable noise and random numbers from a seed. Hash gives each lattice point a fixed
 * value, Interpolate blends the four around a position, and the Fbm functions add up octaves of
 * it.
 */
#include "Noise.h"

#include <cmath>

namespace ArtGen {
namespace {

uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// The % operator keeps the sign, so a negative remainder is lifted: Wrap(-1, 7) gives 6. A period
// of zero means no repeat.
int Wrap(int v, int period) {
  if (period <= 0) return v;
  int m = v % period;
  return m < 0 ? m + period : m;
}

}  // namespace

float Noise::Hash(int x, int y) const {
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  uint32_t h = Mix32(static_cast<uint32_t>(x) * 0x8da6b343U ^ Mix32(static_cast<uint32_t>(y) * 0xd8163841U ^ seed_));
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float Noise::Lattice(int x, int y, int period) const { return Hash(Wrap(x, period), Wrap(y, period)); }

float Noise::Interpolate(Vec2 p, int period) const {
  float fx = std::floor(p.x), fy = std::floor(p.y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = p.x - fx, ty = p.y - fy;
  // Quintic fade keeps the gradient continuous across cells.
  tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
  ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
  float a = Lattice(ix, iy, period), b = Lattice(ix + 1, iy, period);
  float c = Lattice(ix, iy + 1, period), d = Lattice(ix + 1, iy + 1, period);
  return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float Noise::Fbm(Vec2 p, int octaves) const {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave is shifted so that their lattices don't line up at the origin.
    sum += Interpolate(p + Vec2{i * 17.3f, i * 9.1f}, 0) * amplitude;
    total += amplitude;
    p = p * 2.0f;
    amplitude *= 0.5f;
  }
  return sum / total;
}

float Noise::Tiled(Vec2 p, int period) const { return Interpolate(p, period); }

float Noise::TiledFbm(Vec2 p, int period, int octaves) const {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Interpolate(p, period) * amplitude;
    total += amplitude;
    p = p * 2.0f;
    // Grows along with p, so each octave repeats over the same stretch: 7 units, then 14 at double
    // scale.
    period *= 2;
    amplitude *= 0.5f;
  }
  return sum / total;
}

uint32_t Rng::Next() {
  // SplitMix64: tiny, fast and the same everywhere.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Rng::Uniform(float lo, float hi) { return lo + (hi - lo) * (static_cast<float>(Next() >> 8) / 16777216.0f); }

}  // namespace ArtGen
