#pragma once
// Canvas: the root of a UI tree, drawn as part of the main camera's world. A root canvas (one
// whose parent has no RectTransform) covers exactly the camera's view: its rect is the screen in
// canvas units, `referenceResolution` wide when matching width (1080 × 1080·H/W, so a
// 1080 × 2340 phone gives 1080 × 2340 and a 540 × 1170 window the same), and its Transform is
// placed at the view's centre, scaled so one canvas unit covers scaleFactor() screen pixels.
// UI world corners are therefore points of the camera's world: a bubble put at the centre of a
// UI slot sits on it.
//
// Each frame the canvas lays out its subtree, then walks it in hierarchy order (parents before
// children, siblings in order) asking each graphic to draw, with canvas groups multiplying alpha
// and masks clipping. Every command carries the canvas's sorting layer and order (SortingLayer::UI
// by default; a canvas on SortingLayer::Overlay plays the screen-overlay role). A canvas nested
// under another is drawn as part of it unless overrideSorting is set, in which case it draws
// itself with its own sorting.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace Quorrel::Platform {

class EventSystem;
class RectTransform;
class Transform;
struct UiDrawContext;

class Canvas final : public Renderer {
 public:
  Canvas();

  Vector2 referenceResolution{1080, 1920};
  // 0 scales by width, 1 by height, between them a blend in log space.
  float matchWidthOrHeight = 0;
  // Nested canvases only: draw with this canvas's own sortingLayer and sortingOrder.
  bool overrideSorting = false;

  RectTransform& rectTransform();
  // No RectTransform above: this canvas covers the camera's view.
  bool isRootCanvas() const;
  // The outermost canvas at or above this one.
  Canvas* rootCanvas();
  // Root canvases and nested ones with overrideSorting; the others are drawn by their parent.
  bool drawsItself() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The root rect's size in canvas units.
  Vector2 rootSize() const;

  // Root canvases: puts the Transform over the camera's view (called by every layout).
  void PlaceRoot();
  // Lays out every active RectTransform below.
  void UpdateLayout();
  void Draw(DrawList& list) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void LayoutSubtree(Transform& node, const Rect& rect);
  void DrawNode(Transform& node, UiDrawContext ctx, bool isCanvasObject);

  Ref<RectTransform> rect_;
  Ref<EventSystem> registeredWith_;  // the event system that hit-tests this canvas
};

}  // namespace Quorrel::Platform
