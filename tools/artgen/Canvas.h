#pragma once

#include <functional>

#include "Color.h"
#include "Image.h"
#include "Shape.h"

namespace ArtGen {

// Colour at a point; lets gradients and shading be filled into any shape.
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color color);
Paint Linear(Vec2 from, Vec2 to, Ramp ramp);
Paint Radial(Vec2 center, float radius, Ramp ramp);
// Angle around a centre, 0..1 clockwise from +x.
Paint Sweep(Vec2 center, std::function<Color(float turn, float radius)> colorAt);

// Anti-aliased fill: about one pixel of edge blend.
void Fill(Image& image, const Shape& shape, const Paint& paint, float opacity = 1.0f);
void Fill(Image& image, const Shape& shape, Color color);
// Edge blurred as if by a Gaussian of the given radius (sigma): soft shadows, glows, puffs.
void FillSoft(Image& image, const Shape& shape, const Paint& paint, float blur, float opacity = 1.0f);
void FillSoft(Image& image, const Shape& shape, Color color, float blur);
void Shadow(Image& image, const Shape& shape, Vec2 offset, float blur, Color color);

// Visits every pixel centre inside bounds, for effects computed per pixel.
void ForEachPixel(Image& image, const Rect& bounds, const std::function<void(int x, int y, Vec2 p)>& visit);

}  // namespace ArtGen
