/*
 * Works out the wall's position from the camera at start and again in each late update.
 */
#include "screens/SideWall.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Quorrel {

void SideWall::place() {
  const Platform::Camera* camera = Platform::Camera::main();
  if (!camera) return;
  const float x = side < 0 ? 0.0f : static_cast<float>(camera->pixelWidth());
  const Platform::Vector3 edge = camera->ScreenToWorldPoint({x, 0, 0});
  const Platform::Vector3 centre = camera->transform().position();
  // The position is the wall's centre, hence half the thickness: by default the centre lies 1.25
  // units past the edge.
  transform().SetPosition({edge.x + side * (gap + thickness / 2), centre.y, 0});
}

}  // namespace Quorrel
