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
  const Vector2 c = holeCenter();
  const float r = std::max(0.0f, holeRadius());
  const float soft = std::clamp(feather, 0.0f, r);

  // The hole sits in a square of half-size r: a ring from the hole's edge out to the square's
  // sides, then four bands for the rest of the area, so no triangle reaches far off screen. With
  // a multiple of 8 segments the diagonals land on the square's corners: the ring fills the
  // square exactly.
  const int n = std::max(16, (segments + 7) / 8 * 8);
  vertices_.clear();
  indices_.clear();
  const Color clear = color.WithAlpha(0);
  for (int ring = 0; ring < 3; ++ring) {
    for (int i = 0; i < n; ++i) {
      const Vector2 d = Vector2::FromAngleDeg(360.0f * static_cast<float>(i) / static_cast<float>(n));
      float reach = ring == 0 ? r - soft : r;
      if (ring == 2) reach = r / std::max(std::fabs(d.x), std::fabs(d.y));
      vertices_.push_back({c + d * reach, ring == 0 && soft > 0 ? clear : color, {0, 0}});
    }
  }
  for (int ring = 0; ring < 2; ++ring) {
    if (ring == 0 && soft <= 0) continue;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      const int a = ring * n + i, b = ring * n + j, a2 = (ring + 1) * n + i, b2 = (ring + 1) * n + j;
      indices_.insert(indices_.end(), {a, a2, b, b, a2, b2});
    }
  }
  const float left = view.x, right = view.x + view.width, bottom = view.y, top = view.y + view.height;
  const float x0 = std::clamp(c.x - r, left, right), x1 = std::clamp(c.x + r, left, right);
  const float y0 = std::clamp(c.y - r, bottom, top), y1 = std::clamp(c.y + r, bottom, top);
  auto band = [&](float bx0, float by0, float bx1, float by1) {
    if (bx1 <= bx0 || by1 <= by0) return;
    const int first = static_cast<int>(vertices_.size());
    for (Vector2 p : {Vector2{bx0, by0}, Vector2{bx1, by0}, Vector2{bx1, by1}, Vector2{bx0, by1}})
      vertices_.push_back({p, color, {0, 0}});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  };
  band(left, y1, right, top);
  band(left, bottom, right, y0);
  band(left, y0, x0, y1);
  band(x1, y0, right, y1);

  list.PushClip(view);
  list.AddGeometry(nullptr, vertices_, indices_, sortingLayer, sortingOrder);
  list.PopClip();
}

}  // namespace Quorrel::Platform
