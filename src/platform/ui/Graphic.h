#pragma once
// Graphic: base of everything a canvas draws (Image, Text, or a game's own geometry). The
// canvas walks its objects in hierarchy order and asks each enabled graphic to Populate the
// draw list, so later siblings draw on top. Geometry is emitted in world coordinates through
// the object's Transform, which may carry rotation and scale (press animations, pops).
//
// A graphic takes hits inside its rect when raycastTarget is set, whatever its alpha (an
// invisible panel still swallows taps), unless a hit filter says otherwise: `hitFilter`, and
// every enabled ICanvasRaycastFilter component on the same object.
#include <functional>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"

namespace Quorrel::Platform {

class Canvas;
class RectTransform;
class Texture;

// What a canvas hands each graphic while it draws.
struct UiDrawContext {
  DrawList* list = nullptr;
  int sortingLayer = 0;
  int sortingOrder = 0;
  float alpha = 1;                 // product of the canvas groups above
  float pixelsPerWorldUnit = 1;    // screen pixels per world unit
  Rect screenWorld;                // the world rectangle on screen (its corner is pixel 0, 0)
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Multiplies the colour when drawing; Button transitions set it, so a tween that fades
  // color() and a pressed tint do not fight.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  bool raycastTarget = true;
  // Extra hit test, given the screen point; false lets the point through.
  std::function<bool(Vector2 screenPoint)> hitFilter;

  RectTransform& rectTransform();

  // Appends this graphic's commands. The canvas calls it for enabled graphics on active objects.
  virtual void Populate(const UiDrawContext& ctx) = 0;
  // Inside the rect and accepted by every filter. `world` is the screen point in world space.
  // Reads the rect of the last layout: the raycaster lays the canvas out first.
  virtual bool Raycast(Vector2 screenPoint, Vector2 world);

  // Helpers for graphics, public so game code can draw its own shapes from a Graphic subclass.
  // The colour handed in is final (alpha and tint already applied).
  Color DrawColor(const UiDrawContext& ctx) const;
  // An axis-aligned rect of this object's local space, drawn as one textured quad. `uv` is in
  // 0..1 of the texture, origin top-left.
  void EmitQuad(const UiDrawContext& ctx, const Rect& local, const Texture* texture, const Rect& uv, Color color,
                bool snapToPixels = false);
  // Triangles; vertex positions in this object's local space, transformed here.
  void EmitGeometry(const UiDrawContext& ctx, const Texture* texture, std::span<DrawVertex> localVertices,
                    std::span<const int> indices);

 protected:
  void Awake() override;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  Ref<RectTransform> rect_;  // cached lookup
};

}  // namespace Quorrel::Platform
