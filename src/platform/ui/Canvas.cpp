/*
 * Lays out a tree of UI nodes, then walks it depth-first to draw it. Draw() acts only on a canvas
 * that draws itself, and DrawNode() hands a UiDrawContext with sorting, alpha and view data down
 * the tree. The outermost enabled canvas decides scaleFactor() for those below it; rootSize() and
 * PlaceRoot() build on that factor.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNode.h"

namespace Quorrel::Platform {

Canvas::Canvas() { sortingLayer = SortingLayer::UI; }

RectTransform& Canvas::rectTransform() {
  if (!rect_) {
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.canvas_.Reset(this);
    rect_.Reset(&rt);
  }
  return *rect_;
}

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  Renderer::OnEnable();
  rectTransform();
  EventSystem& events = EventSystem::Get();
  events.Register(*this);
  // Kept so that OnDisable() unregisters from the same event system that took the registration.
  registeredWith_.Reset(&events);
}

void Canvas::OnDisable() {
  Renderer::OnDisable();
  if (EventSystem* events = registeredWith_.Get()) events->Unregister(*this);
  registeredWith_.Reset();
}

bool Canvas::isRootCanvas() const {
  Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponent<RectTransform>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

bool Canvas::drawsItself() const { return isRootCanvas() || overrideSorting; }

float Canvas::scaleFactor() const {
  Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  // Ends after one step: the outermost enabled canvas finds no other above itself.
  if (root != this) return root->scaleFactor();
  Engine& e = Engine::Get();
  float w = static_cast<float>(std::max(1, e.screenWidth()));
  float h = static_cast<float>(std::max(1, e.screenHeight()));
  float refW = std::max(1.0f, referenceResolution.x), refH = std::max(1.0f, referenceResolution.y);
  // Blending logarithms lets opposite ratios cancel: with w/refW = 2, h/refH = 0.5 and a match of
  // 0.5, the logs 1 and -1 average 0 and the factor is 1, where a linear blend would give 1.25.
  float logWidth = std::log2(w / refW), logHeight = std::log2(h / refH);
  return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::rootSize() const {
  Engine& e = Engine::Get();
  float s = scaleFactor();
  return {static_cast<float>(std::max(1, e.screenWidth())) / s, static_cast<float>(std::max(1, e.screenHeight())) / s};
}

void Canvas::PlaceRoot() {
  if (!isRootCanvas()) return;
  Rect view = CanvasUtils::ScreenWorldRect();
  Vector2 size = rootSize();
  float worldPerUnit = view.width / size.x;
  Transform& t = transform();
  Vector3 now = t.position();
  Vector2 centre = view.Center();
  if (now.x != centre.x || now.y != centre.y) t.SetPosition({centre.x, centre.y, now.z});
  Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3{1, 1, 1};
  // Divides out the parent's scale so the canvas ends at worldPerUnit in the world: a view 10.8
  // wide over 1080 units gives 0.01, stored as 0.005 under a parent scaled by 2. A zero parent
  // scale skips the division.
  Vector3 scale{parentScale.x != 0 ? worldPerUnit / parentScale.x : worldPerUnit,
                parentScale.y != 0 ? worldPerUnit / parentScale.y : worldPerUnit, 1};
  if (t.localScale() != scale) t.SetLocalScale(scale);
  rectTransform().sizeDelta_ = size;
}

void Canvas::LayoutSubtree(Transform& node, const Rect& rect) {
  for (Transform* child : node.children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    if (RectTransform* rt = UiComponents::FindRect(go)) {
      rt->LayoutWith(rect);
      LayoutSubtree(*child, rt->laidOutRect());
    } else {
      // A child without a RectTransform breaks the chain: rects below it are laid out against a
      // default Rect, not against the nearest rect above.
      LayoutSubtree(*child, Rect{});
    }
  }
}

void Canvas::UpdateLayout() {
  RectTransform& rt = rectTransform();
  rt.Layout();
  LayoutSubtree(transform(), rt.laidOutRect());
}

void Canvas::Draw(DrawList& list) {
  if (!drawsItself()) return;
  UpdateLayout();
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.sortingLayer = sortingLayer;
  ctx.sortingOrder = sortingOrder;
  // A nested canvas starts its own walk, so alpha from the groups above is fetched here. Its own
  // groups are left to DrawNode(), which would otherwise count them twice.
  ctx.alpha = isRootCanvas() ? 1.0f : CanvasGroup::AlphaAbove(gameObject());
  ctx.pixelsPerWorldUnit = CanvasUtils::PixelsPerWorldUnit();
  ctx.screenWorld = CanvasUtils::ScreenWorldRect();
  DrawNode(transform(), ctx, true);
}

// The context is taken by value, so alpha multiplied in for one node reaches its descendants but
// not its siblings.
void Canvas::DrawNode(Transform& node, UiDrawContext ctx, bool isCanvasObject) {
  UiNode parts(node.gameObject(), isCanvasObject);
  if (parts.nestedCanvas) return;  // draws itself
  parts.ForEachGroup([&](CanvasGroup& g) { ctx.alpha = g.ignoreParentGroups ? g.alpha() : ctx.alpha * g.alpha(); });
  // Nothing below a fully transparent group can show.
  if (ctx.alpha <= 0) return;
  if (parts.showGraphics)
    parts.ForEachGraphic([&](Graphic& g) {
      if (g.IsAlive()) g.Populate(ctx);
    });
  // Pushed after the node's own graphics, so the mask clips only its descendants. The early
  // returns come before this point, which keeps push and pop paired.
  if (parts.mask) ctx.list->PushClip(parts.mask->WorldClipRect());
  const std::vector<Transform*>& children = node.children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->gameObject().activeSelf()) DrawNode(*children[i], ctx, false);
  if (parts.mask) ctx.list->PopClip();
}

}  // namespace Quorrel::Platform
