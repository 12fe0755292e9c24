/*
 * Converts points and rectangles between screen pixels, the main camera's world and a rect's local
 * space. The camera is looked up on each call, and without one world and screen coordinates are
 * the same numbers. The rectangle tests build on ScreenToWorldPoint(), the corner query on
 * WorldToScreenPoint().
 */
#include "platform/ui/CanvasUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/time/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel::Platform {

Vector3 CanvasUtils::CanvasToWorldPoint(RectTransform& rect) {
  Vector3 c[4];
  rect.GetWorldCorners(c);
  // With corners (0,0), (0,2), (4,2), (4,0) this gives x = 2 and y = 1.
  return {c[0].x + (c[3].x - c[0].x) * 0.5f, c[3].y + (c[2].y - c[3].y) * 0.5f, c[0].z};
}

Vector2 CanvasUtils::ScreenToWorldPoint(Vector2 screen) {
  if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return screen;
}

Vector2 CanvasUtils::WorldToScreenPoint(Vector2 world) {
  if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint({world.x, world.y, 0});
  return world;
}

float CanvasUtils::PixelsPerWorldUnit() {
  if (Camera* cam = Camera::main()) return cam->pixelsPerUnit();
  return 1.0f;
}

Rect CanvasUtils::ScreenWorldRect() {
  if (Camera* cam = Camera::main()) return cam->worldRect();
  Engine& e = Engine::Get();
  return {0, 0, static_cast<float>(std::max(1, e.screenWidth())), static_cast<float>(std::max(1, e.screenHeight()))};
}

bool CanvasUtils::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen, Vector2& local) {
  // Layout comes first so the matrix read next reflects the rect's current placement.
  rect.Layout();
  const Matrix2D& m = rect.transform().LocalToWorld();
  // A determinant this close to zero means the matrix has no usable inverse; `local` is then left
  // untouched.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  local = m.Inverse().MultiplyPoint(ScreenToWorldPoint(screen));
  return true;
}

bool CanvasUtils::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen) {
  Vector2 local;
  // The && matters: `local` holds a converted point only when the conversion returned true.
  return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

void CanvasUtils::GetScreenCorners(RectTransform& rect, Vector2 corners[4]) {
  Vector3 world[4];
  rect.GetWorldCorners(world);
  for (int i = 0; i < 4; ++i) corners[i] = WorldToScreenPoint(world[i]);
}

}  // namespace Quorrel::Platform
