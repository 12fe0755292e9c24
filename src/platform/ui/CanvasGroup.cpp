#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace Quorrel::Platform {

namespace {
// Calls `fn` on the enabled groups from `from` upwards until one ignores its parents; stops
// early when `fn` returns false.
template <class Fn>
void WalkGroups(const Transform* from, Fn&& fn) {
  for (const Transform* t = from; t; t = t->parent()) {
    bool last = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!fn(*g)) return;
      last = last || g->ignoreParentGroups;
    }
    if (last) return;
  }
}
}  // namespace

bool CanvasGroup::IsInteractable(const GameObject& object) {
  bool interactable = true;
  WalkGroups(&object.transform(), [&](const CanvasGroup& g) { return interactable = g.interactable; });
  return interactable;
}

float CanvasGroup::AlphaAbove(const GameObject& object) {
  float alpha = 1;
  WalkGroups(object.transform().parent(), [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::BlocksRaycastsAbove(const GameObject& object) {
  bool blocks = true;
  WalkGroups(object.transform().parent(), [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

}  // namespace Quorrel::Platform
