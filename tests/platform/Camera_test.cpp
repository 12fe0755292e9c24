/*
 * Checks the mapping between screen, viewport and world points for an orthographic camera, the
 * margin of the visibility test, and the choice of the main camera. Each test makes its cameras
 * through the fixture, whose engine supplies the screen size and the frame steps. Expected values
 * are worked out from the camera position and the orthographic size, which is half the height of
 * the view in world units.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Engine.h"

using namespace Quorrel::Platform;

namespace {

constexpr float kEps = 1e-3f;

// Compares each axis on its own, with the label telling which case and direction failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
  EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(const char* name, bool tagged) {
    auto& go = GameObject::Create(name);
    if (tagged) go.SetTag(Camera::kMainCameraTag);
    return go.AddComponent<Camera>();
  }
  Engine engine;
};

TEST_F(CameraTest, ScreenCornersMapToTheViewEdges) {
  Camera& cam = MakeCamera("cam", true);
  cam.transform().SetPosition({1, 2, -10});
  cam.transform().SetRotation(30);  // ignored: the view never turns
  cam.SetOrthographicSize(5);
  // Default portrait screen 540 × 1170: 117 pixels per unit, half width 5 × 540 / 1170.
  const float halfW = 5.0f * 540.0f / 1170.0f;
  EXPECT_EQ(cam.pixelWidth(), 540);
  EXPECT_NEAR(cam.aspect(), 540.0f / 1170.0f, 1e-6f);
  EXPECT_NEAR(cam.pixelsPerUnit(), 117.0f, 1e-4f);

  struct Corner {
    const char* name;
    Vector3 screen, viewport, world;
  };
  // The origin is at the bottom left. With the camera at y 2 and size 5, the view runs from -3 to
  // 7. The z of 10 is the distance from the camera at -10 to the world plane at 0.
  const Corner corners[] = {
      {"bottom left", {0, 0, 10}, {0, 0, 10}, {1 - halfW, -3, 0}},
      {"top right", {540, 1170, 10}, {1, 1, 10}, {1 + halfW, 7, 0}},
      {"bottom right", {540, 0, 10}, {1, 0, 10}, {1 + halfW, -3, 0}},
      {"centre", {270, 585, 10}, {0.5f, 0.5f, 10}, {1, 2, 0}},
  };
  for (const auto& c : corners) {
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, c.name);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, c.name);
    ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world, c.name);
    ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport, c.name);
  }
  Rect view = cam.worldRect();
  EXPECT_NEAR(view.x, 1 - halfW, kEps);
  EXPECT_NEAR(view.height, 10, kEps);
}

TEST_F(CameraTest, RoundTripsFollowTheScreenAndTheCamera) {
  Camera& cam = MakeCamera("cam", true);
  cam.SetOrthographicSize(9.6f);
  // The points differ in depth, and (12, -40) lies far outside the view, so the mapping must
  // neither clamp nor drop z.
  const Vector3 points[] = {{0, 0, 0}, {-3.5f, 7.25f, 1}, {12, -40, -2}, {0.001f, 0.002f, 0}};
  for (Vector2 size : {Vector2{540, 1170}, Vector2{1080, 1920}, Vector2{800, 600}}) {
    engine.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    cam.transform().SetPosition({size.x / 1000, -2, -10});
    for (Vector3 p : points) {
      ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, "world → screen → world");
      ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, "world → viewport → world");
    }
    // The top edge stays orthographicSize above the camera whatever the aspect.
    EXPECT_NEAR(cam.ScreenToWorldPoint({0, size.y, 0}).y, -2 + 9.6f, kEps);
  }
}

TEST_F(CameraTest, IsVisibleHonoursTheMargin) {
  Camera& cam = MakeCamera("cam", true);
  cam.SetOrthographicSize(5);
  const float halfW = 5.0f * 540.0f / 1170.0f;
  struct Case {
    Vector2 point;
    float margin;
    bool visible;
  };
  // The margin widens the view on each side in world units. With 0.2, a point 0.1 past the edge
  // counts as visible; with -0.2 the top edge falls from 5 to 4.8 and hides 4.9; with 0.5 it
  // reaches only 5.5, short of 6.
  const Case cases[] = {
      {{0, 0}, 0, true},           {{halfW - 0.001f, 4.999f}, 0, true},          {{halfW + 0.1f, 0}, 0, false},
      {{halfW + 0.1f, 0}, 0.2f, true}, {{0, 4.9f}, -0.2f, false}, {{0, -6}, 0.5f, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cam.IsVisible(c.point, c.margin), c.visible) << c.point.x << "," << c.point.y << " margin " << c.margin;
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndFindsAnotherWhenItGoes) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& spare = MakeCamera("spare", false);
  EXPECT_EQ(Camera::main(), &spare);

  Camera& tagged = MakeCamera("main", true);
  engine.Step();  // a fallback is looked for again once per frame
  EXPECT_EQ(Camera::main(), &tagged);

  tagged.SetEnabled(false);
  // Losing the current main camera shows at once, without a step, whereas returning to the tagged
  // one after a fallback takes a new frame.
  EXPECT_EQ(Camera::main(), &spare);
  tagged.SetEnabled(true);
  engine.Step();
  EXPECT_EQ(Camera::main(), &tagged);

  Destroy(tagged.gameObject());
  EXPECT_EQ(Camera::main(), &spare) << "a pending Destroy already removes it";
  engine.Step();
  spare.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
