#pragma once
// Renderer: base of every component that draws (sprites, line renderers, particles, canvases).
// It joins the engine's RenderWorld while enabled and active, and is asked to Draw once per
// rendered frame. isVisible says whether its bounds touched the main camera's view last frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace Quorrel::Platform {

class Renderer : public Component {
 public:
  int sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;

  // Appends this frame's commands.
  virtual void Draw(DrawList& list) = 0;
  // World-space bounds for visibility; an empty rect means "always visible".
  virtual Rect WorldBounds() const { return {}; }
  bool isVisible() const { return visible_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  bool visible_ = false;  // written by RenderWorld::Collect each rendered frame
  int worldSlot_ = -1;    // index in RenderWorld's list while joined; written by RenderWorld
};

}  // namespace Quorrel::Platform
