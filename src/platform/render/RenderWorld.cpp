#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Quorrel::Platform {

void RenderWorld::Add(Renderer& r) {
  if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end()) renderers_.push_back(&r);
}

void RenderWorld::Remove(Renderer& r) {
  r.visible_ = false;  // a renderer that stops drawing is off screen
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), &r), renderers_.end());
}

namespace {

bool Touches(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

bool InView(const Renderer& r, const Rect* view) {
  if (!view) return true;
  Rect bounds = r.WorldBounds();
  if (bounds.width <= 0 && bounds.height <= 0) return true;
  return Touches(bounds, *view);
}

}  // namespace

void RenderWorld::UpdateVisibility() {
  Camera* cam = Camera::main();
  Rect view = cam ? cam->worldRect() : Rect{};
  for (Renderer* r : renderers_) r->visible_ = InView(*r, cam ? &view : nullptr);
}

void RenderWorld::Collect(DrawList& list) {
  Camera* cam = Camera::main();
  Rect view = cam ? cam->worldRect() : Rect{};
  // Draw may enable or disable renderers; walk a snapshot.
  std::vector<Renderer*> snapshot = renderers_;
  for (Renderer* r : snapshot) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) continue;
    r->visible_ = InView(*r, cam ? &view : nullptr);
    if (r->visible_) r->Draw(list);
  }
}

}  // namespace Quorrel::Platform
