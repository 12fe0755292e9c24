#pragma once
// UiNode: what the canvas walks (drawing and hit testing) need to know about one UI
// object, found in one pass over its components. The walks visit every UI object each frame,
// so layout-only components are skipped by comparing type identities by address, which is
// exact for those final classes (one program, one type_info each); were the addresses ever to
// differ, the walk only falls back to casting.
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel::Platform {

class CanvasGroup;
class Graphic;
class RectMask2D;

namespace UiComponents {

// Components that never draw, take hits or change what is below them.
inline bool IsLayoutOnly(const Component& c) {
  const std::type_info* t = &typeid(c);
  return t == &typeid(Transform) || t == &typeid(RectTransform);
}

inline RectTransform* FindRect(const GameObject& go) {
  for (const auto& c : go.components()) {
    Component* comp = c.get();
    if (&typeid(*comp) == &typeid(RectTransform)) return comp->IsAlive() ? static_cast<RectTransform*>(comp) : nullptr;
  }
  return go.GetComponent<RectTransform>();
}

}  // namespace UiComponents

// The enabled UI components of one object, in component order.
class UiNode {
 public:
  // `isCanvasObject`: the object carrying the canvas being walked (its own Canvas is not a
  // nested one).
  UiNode(const GameObject& go, bool isCanvasObject);

  bool nestedCanvas = false;   // a nested canvas with overrideSorting, walked on its own
  RectMask2D* mask = nullptr;
  bool showGraphics = true;    // false on a Mask that hides its own graphic

  template <class Fn> void ForEachGraphic(Fn&& fn) const {
    for (size_t i = 0; i < graphicCount_; ++i) fn(*graphics_[i]);
    for (Graphic* g : moreGraphics_) fn(*g);
  }
  template <class Fn> void ForEachGroup(Fn&& fn) const {
    for (size_t i = 0; i < groupCount_; ++i) fn(*groups_[i]);
    for (CanvasGroup* g : moreGroups_) fn(*g);
  }

 private:
  // Most objects have one graphic and at most one group: no allocation for those.
  Graphic* graphics_[2];
  size_t graphicCount_ = 0;
  std::vector<Graphic*> moreGraphics_;
  CanvasGroup* groups_[1];
  size_t groupCount_ = 0;
  std::vector<CanvasGroup*> moreGroups_;
};

}  // namespace Quorrel::Platform
