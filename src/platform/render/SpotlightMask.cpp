#include "platform/render/SpotlightMask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Quorrel::Platform {

Vector2 SpotlightMask::holeCenter() const {
  if (!material) return center;
  Vector4 c = material->GetVector(kCenterProperty);
  return transform().TransformPoint({c.x, c.y});
}

float SpotlightMask::holeRadius() const {
  if (!material) return radius;
  return material->GetFloat(kRadiusProperty) * std::fabs(transform().lossyScale().x);
}

void SpotlightMask::Draw(DrawList& list) {
  if (color.a <= 0) return;
  Rect view = area;
  if (view.width <= 0 || view.height <= 0) {
    Camera* cam = Camera::main();
    if (!cam) return;
    view = cam->worldRect();
  }
  Vector2 c = holeCenter();
  float r = std::max(0.0f, holeRadius());
  float soft = std::clamp(feather, 0.0f, r);
  // An outer ring far enough out to cover every corner of the area; the clip trims it.
  float far = 0;
  for (Vector2 corner : {Vector2{view.x, view.y}, Vector2{view.x + view.width, view.y}, Vector2{view.x, view.y + view.height},
                         Vector2{view.x + view.width, view.y + view.height}})
    far = std::max(far, Vector2::Distance(c, corner));
  far = std::max(far, r) * 1.05f + 0.01f;

  const int n = std::max(12, segments);
  vertices_.clear();
  indices_.clear();
  const Color clear = color.WithAlpha(0);
  // Three rings: the hole's edge (clear), the end of the feather, and far out.
  const float radii[3] = {r - soft, r, far};
  const Color colors[3] = {soft > 0 ? clear : color, color, color};
  for (int ring = 0; ring < 3; ++ring) {
    for (int i = 0; i < n; ++i) {
      Vector2 d = Vector2::FromAngleDeg(360.0f * static_cast<float>(i) / static_cast<float>(n));
      vertices_.push_back({c + d * radii[ring], colors[ring], {0, 0}});
    }
  }
  for (int ring = 0; ring < 2; ++ring) {
    if (ring == 0 && soft <= 0) continue;
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      int a = ring * n + i, b = ring * n + j, a2 = (ring + 1) * n + i, b2 = (ring + 1) * n + j;
      indices_.insert(indices_.end(), {a, a2, b, b, a2, b2});
    }
  }
  list.PushClip(view);
  list.AddGeometry(nullptr, vertices_, indices_, sortingLayer, sortingOrder);
  list.PopClip();
}

}  // namespace Quorrel::Platform
