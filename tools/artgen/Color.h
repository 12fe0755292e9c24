#pragma once

#include <cstdint>
#include <vector>

namespace ArtGen {

// Straight (not premultiplied) sRGB colour, every channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};

Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float t);  // towards white, alpha kept
Color Darker(Color c, float t);   // towards black, alpha kept
Color WithAlpha(Color c, float alpha);
// Hue in turns (0..1), saturation and value 0..1.
Color FromHsv(float hue, float saturation, float value, float alpha = 1.0f);

struct Stop {
  float t;
  Color color;
};
// Piecewise linear colour ramp; stops sorted by t.
using Ramp = std::vector<Stop>;
Color Sample(const Ramp& ramp, float t);

}  // namespace ArtGen
