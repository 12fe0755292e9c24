#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Quorrel::Platform {

void RenderWorld::Add(Renderer& r) {
  if (r.worldSlot_ >= 0) return;
  r.worldSlot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
}

void RenderWorld::Remove(Renderer& r) {
  r.visible_ = false;  // a renderer that stops drawing is off screen
  if (r.worldSlot_ < 0) return;
  renderers_[static_cast<size_t>(r.worldSlot_)] = nullptr;
  r.worldSlot_ = -1;
  ++holes_;
}

void RenderWorld::Compact() {
  if (holes_ == 0) return;
  size_t out = 0;
  for (Renderer* r : renderers_) {
    if (!r) continue;
    r->worldSlot_ = static_cast<int>(out);
    renderers_[out++] = r;
  }
  renderers_.resize(out);
  holes_ = 0;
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
  Compact();
  for (Renderer* r : renderers_) r->visible_ = InView(*r, cam ? &view : nullptr);
}

void RenderWorld::Collect(DrawList& list) {
  Camera* cam = Camera::main();
  Rect view = cam ? cam->worldRect() : Rect{};
  // Draw may enable or disable renderers: a removed one leaves a null slot, a new one joins
  // after the walk's end, so walking by index up to the starting count stays valid.
  Compact();
  const size_t count = renderers_.size();
  for (size_t i = 0; i < count; ++i) {
    Renderer* r = renderers_[i];
    if (!r) continue;
    r->visible_ = InView(*r, cam ? &view : nullptr);
    if (r->visible_) r->Draw(list);
  }
}

}  // namespace Quorrel::Platform
