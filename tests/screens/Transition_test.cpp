// The fade transition: in over half the duration, the scene change at the midpoint, out over the
// other half, and the overlay gone at the end.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "screens/Transition.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using namespace Platform;

// Two scenes that differ only in name are registered, and a one-second transition is run from one
// to the other while the clock is stepped by hand. The static Transition::canvasObject gives
// access to the overlay, whose first child carries the fading image. Its alpha, the active scene's
// name and whether the UI covers a point are sampled on both sides of the midpoint.
class TransitionTest : public ::testing::Test {
 protected:
  TransitionTest() {
    auto withCamera = [](Scene&) {
      GameObject& cam = GameObject::Create("Main Camera");
      cam.SetTag(Camera::kMainCameraTag);
      cam.AddComponent<Camera>();
    };
    world.engine().scenes().Register("From", withCamera);
    world.engine().scenes().Register("To", withCamera);
    world.engine().scenes().LoadSceneNow("From");
    world.Step();
  }

  const std::string& SceneName() { return world.engine().scenes().activeScene().name(); }
  float OverlayAlpha() {
    GameObject* canvas = Transition::canvasObject.Get();
    // Returns -1 when the overlay is gone, a value no real alpha can take.
    if (!canvas) return -1;
    return canvas->transform().GetChild(0)->gameObject().GetComponent<Image>()->color().a;
  }

  Testing::World world;
};

TEST_F(TransitionTest, FadesInChangesSceneAtTheMidpointAndFadesOut) {
  Transition::LoadLevel("To", 1.0f, {0.1f, 0.2f, 0.3f, 1});
  ASSERT_TRUE(Transition::canvasObject);
  const Vector2 anywhere{270, 585};

  world.StepSeconds(0.25f);
  EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.05f);
  EXPECT_EQ(SceneName(), "From");
  EXPECT_TRUE(EventSystem::IsPointerOverUI(anywhere)) << "the scene being left takes no taps";

  // 0.45 s in total, just before the midpoint at 0.5 s: the alpha is about 0.45 / 0.5 = 0.9.
  world.StepSeconds(0.2f);
  EXPECT_EQ(SceneName(), "From");
  EXPECT_GT(OverlayAlpha(), 0.85f);

  world.StepSeconds(0.1f);
  EXPECT_EQ(SceneName(), "To");
  EXPECT_GT(OverlayAlpha(), 0.85f) << "the overlay outlives the scene it covered";
  EXPECT_FALSE(EventSystem::IsPointerOverUI(anywhere)) << "the new scene takes taps while the fade clears";

  world.StepSeconds(0.25f);
  EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.1f);
  // 1.15 s in total, past the full second.
  world.StepSeconds(0.35f);
  EXPECT_FALSE(Transition::canvasObject) << "the overlay canvas goes once the fade is over";
  EXPECT_EQ(SceneName(), "To");
}

}  // namespace
}  // namespace Quorrel
