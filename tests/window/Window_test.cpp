// A real window under Xvfb: SDL mouse events go through the back end into the touches that UI
// buttons and world colliders see. ctest runs this binary inside xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "window/TestWindow.h"
#include "window/WindowMouse.h"

using namespace Quorrel::Platform;

namespace {

// Records the phases of finger 0 that start on its collider, as aiming does.
class WorldTarget : public Component {
 public:
  int pressed = 0, dragged = 0, released = 0;

 protected:
  void Update() override {
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      Vector3 world = Camera::main()->ScreenToWorldPoint({t.position.x, t.position.y, 0});
      if (t.phase == TouchPhase::Began && Physics2D::OverlapPoint({world.x, world.y})) ++pressed;
      if (t.phase == TouchPhase::Moved && pressed > 0) ++dragged;
      if (t.phase == TouchPhase::Ended && pressed > 0) ++released;
    }
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    sdl = Quorrel::Testing::OpenTestWindow(engine, {}, &error);  // the default portrait size
    ASSERT_TRUE(sdl) << error;
  }

  // SDL window coordinates: pixels from the top-left.
  void Mouse(Uint32 type, int x, int y) {
    Quorrel::Testing::PushMouse(*sdl, type, {x, y});
    engine.StepMicros(16667);
    engine.StepMicros(16667);
  }

  Engine engine;
  SdlBackend* sdl = nullptr;
};

TEST_F(WindowTest, ClicksReachUiButtons) {
  Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
  GameObject& buttonObject = GameObject::Create("Button", &canvas.transform());
  RectTransform::Of(buttonObject).SetSizeDelta({400, 200});
  buttonObject.AddComponent<Image>();
  int clicks = 0;
  buttonObject.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  engine.StepFrames(2);

  int w = engine.screenWidth(), h = engine.screenHeight();
  Mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
  Mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2);
  EXPECT_EQ(clicks, 1);

  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);  // outside the button
  Mouse(SDL_MOUSEBUTTONUP, 5, 5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, DragsReachWorldColliders) {
  GameObject& target = GameObject::Create("Target");
  target.transform().SetPosition({0, -2, 0});  // below the centre of the view
  target.AddComponent<CircleCollider2D>().SetRadius(0.6f);
  WorldTarget& probe = target.AddComponent<WorldTarget>();
  engine.StepFrames(2);

  Vector3 screen = Camera::main()->WorldToScreenPoint({0, -2, 0});
  int x = static_cast<int>(screen.x), y = engine.screenHeight() - static_cast<int>(screen.y);
  Mouse(SDL_MOUSEBUTTONDOWN, x, y);
  Mouse(SDL_MOUSEMOTION, x + 40, y - 80);
  Mouse(SDL_MOUSEMOTION, x + 60, y - 160);
  Mouse(SDL_MOUSEBUTTONUP, x + 60, y - 160);
  EXPECT_EQ(probe.pressed, 1);
  EXPECT_GE(probe.dragged, 1);
  EXPECT_EQ(probe.released, 1);
}

}  // namespace
