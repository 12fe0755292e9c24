#pragma once
// RenderWorld: the renderers that are enabled now, in the order they joined. Owned by the Engine.
#include <vector>

#include "platform/render/DrawList.h"

namespace Quorrel::Platform {

class Renderer;

class RenderWorld {
 public:
  void Add(Renderer& r);
  void Remove(Renderer& r);
  // Asks every visible renderer to draw. A renderer is visible when its WorldBounds are empty
  // (always drawn) or touch the main camera's view; there is no culling without a main camera.
  void Collect(DrawList& list);
  // Updates every renderer's isVisible without drawing (headless frames).
  void UpdateVisibility();
  size_t size() const { return renderers_.size() - holes_; }

 private:
  // Removal leaves a hole (O(1), safe while Collect walks); holes are squeezed out, keeping the
  // join order, at the start of the next walk.
  void Compact();

  std::vector<Renderer*> renderers_;
  size_t holes_ = 0;
};

}  // namespace Quorrel::Platform
