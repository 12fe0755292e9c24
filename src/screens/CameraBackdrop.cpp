/*
 * Refits a sprite to the camera's view each frame, working out the scale before the pivot offset
 * that depends on it.
 */
#include "screens/CameraBackdrop.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Quorrel {

using namespace Platform;

void CameraBackdrop::LateUpdate() {
  const Camera* camera = Camera::main();
  const auto* renderer = GetComponent<SpriteRenderer>();
  if (!camera || !renderer || !renderer->sprite) return;
  const Vector2 art = renderer->sprite->worldSize();
  // Guards the divisions below.
  if (art.x <= 0 || art.y <= 0) return;
  const Rect view = camera->worldRect();
  // The larger ratio covers both axes: a 10 by 20 view over 5 by 5 art takes 4, not 2.
  const float scale = std::max(view.width / art.x, view.height / art.y);
  // The pivot may sit off the picture's centre; place the centre, not the pivot, on the view's.
  const Vector2 pivotOffset{(renderer->sprite->pivot.x - 0.5f) * art.x * scale,
                            (renderer->sprite->pivot.y - 0.5f) * art.y * scale};
  Transform& t = transform();
  const Vector2 centre = view.Center();
  // Keeping z preserves the backdrop's depth.
  t.SetPosition({centre.x + pivotOffset.x, centre.y + pivotOffset.y, t.position().z});
  t.SetLocalScale({scale, scale, 1});
}

}  // namespace Quorrel
