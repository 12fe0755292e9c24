/*
 * Finds the graphics of one canvas under a point by walking its objects in drawing order and then
 * reading the collected hits backwards. Visit carries the canvas group state down the tree by
 * value, so a group affects its own object and descendants but not its siblings.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiNode.h"

namespace Quorrel::Platform {

namespace {

struct Walk {
  Vector2 screen;
  Vector2 world;
  std::vector<Graphic*> hits;  // in drawing order
};

void Visit(Transform& node, Walk& walk, bool blocks, bool isCanvasObject) {
  UiNode parts(node.gameObject(), isCanvasObject);
  if (parts.nestedCanvas) return;  // hit-tested as a canvas of its own
  // A group that ignores its parents replaces the inherited state; any other can just switch it
  // off. The walk goes on below a non-blocking group because a deeper one may switch hits back on.
  parts.ForEachGroup([&](CanvasGroup& g) { blocks = g.ignoreParentGroups ? g.blocksRaycasts : blocks && g.blocksRaycasts; });
  if (blocks)
    parts.ForEachGraphic([&](Graphic& g) {
      // Tested before the mask below, so a mask does not cut off graphics on its own object.
      if (g.IsAlive() && g.raycastTarget && g.Raycast(walk.screen, walk.world)) walk.hits.push_back(&g);
    });
  // Children outside the mask can neither show nor take hits.
  if (parts.mask && !parts.mask->WorldClipRect().Contains(walk.world)) return;
  const std::vector<Transform*>& children = node.children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->gameObject().activeSelf()) Visit(*children[i], walk, blocks, false);
}

}  // namespace

void GraphicRaycaster::Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& out) {
  if (!canvas.isActiveAndEnabled() || !canvas.drawsItself()) return;
  canvas.UpdateLayout();
  Walk walk{screenPoint, CanvasUtils::ScreenToWorldPoint(screenPoint), {}};
  bool blocks = canvas.isRootCanvas() || CanvasGroup::BlocksRaycastsAbove(canvas.gameObject());
  Visit(canvas.transform(), walk, blocks, true);
  for (int i = static_cast<int>(walk.hits.size()) - 1; i >= 0; --i) {
    Graphic* g = walk.hits[static_cast<size_t>(i)];
    RaycastResult r;
    r.gameObject.Reset(&g->gameObject());
    r.graphic.Reset(g);
    r.canvas.Reset(&canvas);
    r.screenPosition = screenPoint;
    r.worldPosition = {walk.world.x, walk.world.y, g->transform().position().z};
    r.sortingLayer = canvas.sortingLayer;
    r.sortingOrder = canvas.sortingOrder;
    // The index among the hits, not among all graphics: three hits get depths 2, 1 and 0, topmost
    // first.
    r.depth = i;
    out.push_back(std::move(r));
  }
}

}  // namespace Quorrel::Platform
