/*
 * Blends, tints and converts straight-alpha colours whose channels run 0..1. Sample finds the two
 * ramp stops around a position and hands them to Mix, so gradients inherit its alpha-weighted
 * blending. Nothing here clamps t.
 */
#include "Color.h"

#include <cmath>

#include "Geometry.h"

namespace ArtGen {

// Mixed premultiplied, so fading towards a transparent stop keeps the hue instead of greying.
Color Mix(Color a, Color b, float t) {
  float alpha = Lerp(a.a, b.a, t);
  if (alpha <= 1e-6f) return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 0};
  float wa = a.a * (1 - t), wb = b.a * t;
  return {(a.r * wa + b.r * wb) / alpha, (a.g * wa + b.g * wb) / alpha, (a.b * wa + b.b * wb) / alpha, alpha};
}

Color Lighter(Color c, float t) { return {Lerp(c.r, 1, t), Lerp(c.g, 1, t), Lerp(c.b, 1, t), c.a}; }

Color Darker(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Color FromHsv(float hue, float saturation, float value, float alpha) {
  // Hue wraps, so -0.25 becomes 0.75, giving h = 4.5 and sector 4. A tiny negative hue can round
  // up to exactly 6, which the modulo sends back to sector 0.
  float h = (hue - std::floor(hue)) * 6.0f;
  int sector = static_cast<int>(h) % 6;
  float f = h - std::floor(h);
  float p = value * (1 - saturation);
  float q = value * (1 - saturation * f);
  float t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0: return {value, t, p, alpha};
    case 1: return {q, value, p, alpha};
    case 2: return {p, value, t, alpha};
    case 3: return {p, q, value, alpha};
    case 4: return {t, p, value, alpha};
    default: return {value, p, q, alpha};
  }
}

Color Sample(const Ramp& ramp, float t) {
  if (ramp.empty()) return Clear;
  if (t <= ramp.front().t) return ramp.front().color;
  // Two stops at the same t make a hard edge: the first colours that exact t, and the second
  // starts the blend just above it.
  for (size_t i = 1; i < ramp.size(); ++i) {
    if (t <= ramp[i].t) {
      float span = ramp[i].t - ramp[i - 1].t;
      float f = span > 0 ? (t - ramp[i - 1].t) / span : 1.0f;
      return Mix(ramp[i - 1].color, ramp[i].color, f);
    }
  }
  return ramp.back().color;
}

}  // namespace ArtGen
