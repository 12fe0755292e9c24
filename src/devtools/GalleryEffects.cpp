/*
 * Keeps world-space effects aligned with marks that live in a canvas. LateUpdate converts the
 * marks and the panel's left wall to world coordinates and, when one of them has moved, hands them
 * to Place, which moves the emitters and rebuilds the bouncing line.
 */
#include "devtools/GalleryEffects.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel {

using namespace Platform;

namespace {

// A texture's length along the line for each unit of width, so tiles keep their shape.
float TileAspect(const std::shared_ptr<Texture>& texture) {
  // A missing or empty texture counts as square, which also avoids a division by zero.
  if (!texture || texture->height() <= 0) return 1;
  return static_cast<float>(texture->width()) / static_cast<float>(texture->height());
}

}  // namespace

void GalleryEffects::LateUpdate() {
  RectTransform* from = launcher.Get();
  RectTransform* to = target.Get();
  if (!from || !to) return;
  RectTransform& panel = RectTransform::Of(gameObject());
  Vector3 corners[4];
  panel.GetWorldCorners(corners);
  const float width = panel.rect().width;
  if (width <= 0) return;
  // The panel's bottom edge measured in both systems gives the scale: 9.12 world units across 912
  // canvas units is 0.01.
  const float worldPerUnit = (corners[3].x - corners[0].x) / width;
  const Vector2 a = CanvasUtils::CanvasToWorldPoint(*from);
  const Vector2 b = CanvasUtils::CanvasToWorldPoint(*to);
  const float wall = corners[0].x + wallInset * worldPerUnit;
  const Vector2 corner{corners[0].x, corners[0].y};
  if (placed_ && a == lastFrom_ && b == lastTo_ && corner == lastCorner_ && wall == lastWall_) return;
  placed_ = true;
  lastFrom_ = a, lastTo_ = b, lastCorner_ = corner, lastWall_ = wall;
  Place(a, b, worldPerUnit, wall);
}

void GalleryEffects::Place(Vector2 from, Vector2 to, float worldPerUnit, float wallX) {
  // The emitter keeps its own z, so its depth is not altered by following the mark.
  if (Transform* fx = launcherFx.Get()) fx->SetPosition({from.x, from.y, fx->position().z});
  if (Transform* fx = targetFx.Get()) fx->SetPosition({to.x, to.y, fx->position().z});
  LineRenderer* line = aimLine.Get();
  if (!line) return;

  // Aiming at the target's mirror image behind the wall gives the bounce point on the wall.
  std::vector<Vector2> path{from};
  const Vector2 mirrored{2 * wallX - to.x, to.y};
  // With both ends right of the wall, the divisor below is negative and k lies between 0 and 1.
  // Example: wall 0, from (4, 0), to (2, 6) mirrors to (-2, 6), so k = 4/6 and the bounce is at
  // (0, 4). Otherwise the line runs straight.
  if (from.x > wallX && to.x > wallX) {
    const float k = (wallX - from.x) / (mirrored.x - from.x);
    path.push_back(from + (mirrored - from) * k);
  }
  path.push_back(to);
  const Vector2 first = (path[1] - path[0]).Normalized();
  // The start is pulled in after the bounce is found, so the line still points away from the
  // launcher's centre.
  path[0] = from + first * (launcherGap * worldPerUnit);

  std::vector<Vector3> points(path.begin(), path.end());
  line->useWorldSpace = true;
  line->SetPositions(points);
  const float w = lineWidth * worldPerUnit;
  line->SetWidth(w);
  if (line->material) {
    for (const char* layer : {Material::kSecondTex, Material::kMainTex}) {
      // Tiles keep their shape at the current width: a width of 0.3 and a 2:1 texture give a tile
      // 0.6 long, hence a scale of about 1.67.
      const float tileLength = w * TileAspect(line->material->GetTexture(layer));
      line->material->SetTextureScale(layer, {1.0f / tileLength, 1});
    }
  }
}

}  // namespace Quorrel
