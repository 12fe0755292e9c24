#pragma once

#include <cstdint>

#include "Geometry.h"

namespace ArtGen {

// Deterministic value noise: same seed, same picture on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : seed_(seed) {}

  // Smooth noise in 0..1, several octaves summed; the coarsest features are about one unit apart.
  float Fbm(Vec2 p, int octaves = 4) const;
  // Repeats every `period` units in x and y (period an integer), for seamless tiles.
  float Tiled(Vec2 p, int period) const;
  float TiledFbm(Vec2 p, int period, int octaves = 4) const;

 private:
  // Uniform 0..1 hash of a lattice point.
  float Hash(int x, int y) const;
  float Lattice(int x, int y, int period) const;
  float Interpolate(Vec2 p, int period) const;
  uint32_t seed_;
};

// A small deterministic generator for scattering things (sparkles, bokeh, cracks).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next();
  float Uniform(float lo = 0, float hi = 1);

 private:
  uint64_t state_;
};

}  // namespace ArtGen
