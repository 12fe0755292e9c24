#pragma once
// CanvasUtils: conversions between screen pixels, the main camera's world and UI rectangles.
// With no main camera the world is taken to be the screen itself (one unit per pixel, origin at
// the bottom-left), so headless set-ups without a camera still hit-test consistently.
#include "platform/core/Math.h"

namespace Quorrel::Platform {

class RectTransform;

class CanvasUtils {
 public:
  // The world-space centre of a UI rectangle: the midpoint of its four world corners, x from
  // corner 0 to corner 3 and y from corner 3 to corner 2.
  static Vector3 CanvasToWorldPoint(RectTransform& rect);

  static Vector2 ScreenToWorldPoint(Vector2 screen);
  static Vector2 WorldToScreenPoint(Vector2 world);
  // Screen pixels per world unit.
  static float PixelsPerWorldUnit();
  // The part of the world on screen.
  static Rect ScreenWorldRect();

  // The screen point in the rect's local space (relative to its pivot). False when the rect's
  // transform cannot be inverted (a zero scale).
  static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen, Vector2& local);
  static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen);
  // The rect's corners in screen pixels, in the corner order of GetWorldCorners.
  static void GetScreenCorners(RectTransform& rect, Vector2 corners[4]);
};

}  // namespace Quorrel::Platform
