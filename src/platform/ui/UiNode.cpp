/*
 * Sorts the live, enabled components of one object in a single pass into graphics, groups, a mask
 * and a nested-canvas flag. Graphics and groups fill their inline slots first and spill into
 * vectors, which keeps component order. The stored pointers are not owned, so a node must not
 * outlive those components.
 */
#include "platform/ui/UiNode.h"

#include <iterator>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace Quorrel::Platform {

UiNode::UiNode(const GameObject& go, bool isCanvasObject) {
  for (const auto& c : go.components()) {
    Component* comp = c.get();
    if (!comp->IsAlive() || !comp->enabled() || UiComponents::IsLayoutOnly(*comp)) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(comp)) {
      if (graphicCount_ < std::size(graphics_))
        graphics_[graphicCount_++] = graphic;
      else
        moreGraphics_.push_back(graphic);
    } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
      if (groupCount_ < std::size(groups_))
        groups_[groupCount_++] = group;
      else
        moreGroups_.push_back(group);
    } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
      // With several masks on one object, the last one wins.
      mask = m;
      if (auto* full = dynamic_cast<Mask*>(m)) showGraphics = full->showMaskGraphic;
    } else if (auto* nested = dynamic_cast<Canvas*>(comp); nested && !isCanvasObject && nested->overrideSorting) {
      nestedCanvas = true;
    }
  }
}

}  // namespace Quorrel::Platform
