#pragma once
// Camera: the orthographic view of the world. The view is centred on the camera's world position
// (its rotation is ignored) and is 2 × orthographicSize world units tall; its width follows the
// screen's aspect. Screen points are pixels from the bottom-left corner, (0, 0) to
// (pixelWidth, pixelHeight); viewport points run from (0, 0) to (1, 1). A point's z is kept as
// its distance in front of the camera: world z = camera z + screen z.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quorrel::Platform {

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // Half the view height in world units. Values that are not positive are refused with a log line.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }

  // The screen the engine draws to (at least one pixel each way).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
  float pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.0f * orthographicSize_); }
  // The world rectangle on screen.
  Rect worldRect() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // Whether the point is on screen, with the view grown by `margin` world units on every side
  // (a negative margin asks for the point to be that far inside).
  bool IsVisible(Vector2 worldPoint, float margin = 0) const;

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled
  // camera; null when there is none. Cached: a tagged camera is kept while it stays enabled and
  // tagged; a fallback camera is looked for again once per frame.
  static Camera* main();

 private:
  float orthographicSize_ = 5.0f;
  Color backgroundColor_{0.1f, 0.12f, 0.2f, 1.0f};
};

}  // namespace Quorrel::Platform
