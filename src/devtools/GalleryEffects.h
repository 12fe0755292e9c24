#pragma once
// GalleryEffects: the world-space effects of the gallery's effects panel, kept over it. Line
// renderers and particles live in the camera's world, not in the canvas, so after each layout
// this places the emitters on their UI marks and bends the aim line from the launcher mark off
// the panel's left wall into the target mark, as a bank shot looks in play. Nothing is
// recomputed while the marks stay where they were.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class LineRenderer;
class RectTransform;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

class GalleryEffects : public Platform::Component {
 public:
  // Set by the builder; the panel is this object's rect.
  Platform::Ref<Platform::RectTransform> launcher;
  Platform::Ref<Platform::RectTransform> target;
  Platform::Ref<Platform::LineRenderer> aimLine;
  Platform::Ref<Platform::Transform> launcherFx;  // follows the launcher mark
  Platform::Ref<Platform::Transform> targetFx;    // follows the target mark

  // Canvas units: where the line bounces, in from the panel's left edge; how wide it is; and
  // the gap it leaves around the launcher (measured from the launcher's centre).
  float wallInset = 40;
  float lineWidth = 30;
  float launcherGap = 80;

 protected:
  void LateUpdate() override;

 private:
  void Place(Platform::Vector2 from, Platform::Vector2 to, float worldPerUnit, float wallX);

  bool placed_ = false;
  Platform::Vector2 lastFrom_, lastTo_, lastCorner_;
  float lastWall_ = 0;
};

}  // namespace Quorrel
