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
  // Asks every renderer to draw and updates their visibility against the main camera.
  void Collect(DrawList& list);
  size_t size() const { return renderers_.size(); }

 private:
  std::vector<Renderer*> renderers_;
};

}  // namespace Quorrel::Platform
