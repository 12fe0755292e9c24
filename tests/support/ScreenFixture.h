#pragma once
// A headless screen to open popups on: the test world, a main camera, the screen's canvas and a
// BaseScreen wired to it. Taps go through Input as the mouse would (screen pixels from the
// bottom-left) and reach the UI through the EventSystem.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "screens/BaseScreen.h"
#include "support/World.h"

namespace Quorrel::Testing {

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() {
    Platform::GameObject& cam = Platform::GameObject::Create("Main Camera");
    cam.SetTag(Platform::Camera::kMainCameraTag);
    cam.AddComponent<Platform::Camera>();
    Platform::GameObject& canvasObject = Platform::GameObject::Create("Canvas");
    canvas = &canvasObject.AddComponent<Platform::Canvas>();
    screen = &Platform::GameObject::Create("Screen").AddComponent<BaseScreen>();
    screen->Canvas = canvas;
  }

  // The screen pixel at the centre of a UI object.
  static Platform::Vector2 ScreenPointOf(Platform::GameObject& go) {
    Platform::Vector3 c = Platform::CanvasUtils::CanvasToWorldPoint(Platform::RectTransform::Of(go));
    return Platform::CanvasUtils::WorldToScreenPoint({c.x, c.y});
  }

  void Pointer(Platform::PointerEvent::Kind kind, Platform::Vector2 at, int button = 0) {
    world.engine().input().PushPointer({kind, at.x, at.y, button, Platform::PointerSource::Mouse});
  }
  // Press in one frame, release in the next: the click lands on the second.
  void Tap(Platform::Vector2 at) {
    Pointer(Platform::PointerEvent::Kind::Down, at);
    world.Step();
    Pointer(Platform::PointerEvent::Kind::Up, at);
    world.Step();
  }
  void Tap(Platform::GameObject& go) { Tap(ScreenPointOf(go)); }

  World world;  // first: everything below lives in its engine
  Platform::Canvas* canvas = nullptr;
  BaseScreen* screen = nullptr;
};

}  // namespace Quorrel::Testing
