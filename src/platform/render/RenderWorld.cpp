#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Renderer.h"

namespace Quorrel::Platform {

void RenderWorld::Add(Renderer& r) {
  if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end()) renderers_.push_back(&r);
}

void RenderWorld::Remove(Renderer& r) {
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), &r), renderers_.end());
}

void RenderWorld::Collect(DrawList& list) {
  // Draw may enable or disable renderers; walk a snapshot.
  std::vector<Renderer*> snapshot = renderers_;
  for (Renderer* r : snapshot) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) continue;
    r->visible_ = true;
    r->Draw(list);
  }
}

}  // namespace Quorrel::Platform
