#pragma once

#include "Canvas.h"

namespace ArtGen {

// Tones of a lit glossy ball. Light comes from the upper left, as everywhere in the game's art.
struct SphereLook {
  Color light;    // the lit cap
  Color base;     // the body colour as players name it
  Color dark;     // shadow side
  Color rim;      // just inside the silhouette
  Color outline;  // the thin contour that keeps the ball readable on any background
  float gloss = 0.6f;     // opacity of the window reflection
  float specular = 1.0f;  // opacity of the small hot spot
  float bounce = 0.35f;   // reflected light along the lower right edge
};

// Shading colour for a point of the ball.
Paint SphereShading(Vec2 center, float radius, const SphereLook& look);

void DrawSphereBody(Image& image, Vec2 center, float radius, const SphereLook& look);
// The glassy window reflection and the specular spot, drawn after any decoration on the body.
void DrawGloss(Image& image, Vec2 center, float radius, float gloss, float specular);
void DrawRimOutline(Image& image, Vec2 center, float radius, Color outline, float width);
// Body, gloss and outline in one go; `decorate` paints between body and gloss.
void DrawGlossyBall(Image& image, Vec2 center, float radius, const SphereLook& look,
                    const std::function<void()>& decorate = {});

// Shading for any flat shape made to look moulded: its edge rounds over a bevel of the given width
// and the light picks a tone from `tones` (0 = facing away, 1 = facing the light).
Paint PuffyShading(const Shape& shape, float bevel, Ramp tones);
// Brightness 0..1 a puffy surface would have at a point, for modulating other paints.
float PuffyLight(const Shape& shape, float bevel, Vec2 p);

}  // namespace ArtGen
