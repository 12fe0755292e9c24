#pragma once

#include <functional>
#include <vector>

#include "Geometry.h"

namespace ArtGen {

// A region given by its signed distance in pixels (negative inside) and a box outside which the
// distance is known to be positive; drawing only visits the box.
struct Shape {
  std::function<float(Vec2)> distance;
  Rect bounds;
};

Shape Circle(Vec2 center, float radius);
Shape Ellipse(Vec2 center, float rx, float ry, float rotation = 0);
Shape RoundRect(Rect rect, float radius);
Shape Capsule(Vec2 a, Vec2 b, float radius);
Shape Polygon(std::vector<Vec2> points);
// A thick open path with round joints and caps.
Shape Polyline(std::vector<Vec2> points, float halfWidth);
Shape Ring(Vec2 center, float radius, float halfWidth);
// Round-ended dashes along a circle; phase in turns.
Shape DashedRing(Vec2 center, float radius, float halfWidth, int dashes, float duty, float phase = 0);
// The arc of a circle from angle a0 to a1 (radians, clockwise on screen), round caps.
Shape Arc(Vec2 center, float radius, float halfWidth, float a0, float a1);
// Half-plane on the side of the line through p that the normal points away from.
Shape HalfPlane(Vec2 p, Vec2 outwardNormal);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
Shape Grow(const Shape& s, float amount);  // negative shrinks; rounds corners
Shape Outline(const Shape& s, float halfWidth);
Shape Translate(const Shape& s, Vec2 offset);
Shape RotateAbout(const Shape& s, Vec2 pivot, float radians);
Shape ScaleAbout(const Shape& s, Vec2 pivot, float factor);
// Mirror image across the vertical line x = axis.
Shape MirrorX(const Shape& s, float axis);

// Point lists for polygons.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int tips, float rotation = -Pi / 2);
std::vector<Vec2> RegularPoints(Vec2 center, float radius, int sides, float rotation = -Pi / 2);
std::vector<Vec2> HeartPoints(Vec2 center, float size, int samples = 96);
std::vector<Vec2> DropPoints(Vec2 center, float size, int samples = 96);
// Quadratic Bezier sampled into points.
std::vector<Vec2> BezierPoints(Vec2 a, Vec2 control, Vec2 b, int samples = 24);

}  // namespace ArtGen
