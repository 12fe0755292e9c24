#pragma once
// InWindow<Fixture>: a flow fixture played with the mouse in a real SDL window (ctest runs the
// window tests inside xvfb-run). Taps and the shot up become SDL mouse events at the places the
// elements and the launcher are drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "screens/AnimatedButton.h"
#include "screens/GameScreen.h"
#include "devtools/ShotsRunner.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/Shooter.h"
#include "window/WindowMouse.h"

namespace Quorrel::Testing {

template <class Fixture>
class InWindow : public Fixture {
 protected:
  void SetUp() override {
    std::string error;
    sdl = AttachWindow(this->world.engine(), &error);
    ASSERT_TRUE(sdl) << error << " (this test runs under xvfb-run)";
  }

  SDL_Point ToWindow(Platform::Vector2 screenPoint) { return ScreenToWindow(*sdl, this->world.engine(), screenPoint); }

  SDL_Point WorldToWindow(Platform::Vector2 at) {
    return ToWindow(Platform::Vector2(Platform::Camera::main()->WorldToScreenPoint({at.x, at.y, 0})));
  }

  // Pushes one left-button event and lets one frame see it.
  void Mouse(Uint32 type, SDL_Point at) {
    ASSERT_TRUE(PushMouse(*sdl, type, at)) << SDL_GetError();
    this->world.Step();
  }

  void TapAt(Platform::Vector2 at) override {
    const SDL_Point p = ToWindow(at);
    Mouse(SDL_MOUSEBUTTONDOWN, p);
    Mouse(SDL_MOUSEBUTTONUP, p);
    this->world.StepSeconds(AnimatedButton::kClickDelay);
    this->world.Step();
  }

  // Press above the launcher, drag to straight above it, release.
  void ShootUp() override {
    GameScreen* screen = this->screen.Get();
    ASSERT_TRUE(screen);
    const Platform::Vector2 launcher(screen->Shooter->LauncherPosition());
    const Platform::Ref<Platform::GameObject> loaded = screen->PlayerBubbles->currentBubble;
    ASSERT_TRUE(loaded) << "nothing loaded to shoot";
    Mouse(SDL_MOUSEBUTTONDOWN, WorldToWindow(launcher + Platform::Vector2(0.5f, 3)));
    for (int i = 1; i <= 3; ++i)
      Mouse(SDL_MOUSEMOTION, WorldToWindow(launcher + Platform::Vector2(0.5f - 0.25f * static_cast<float>(i), 3.0f + static_cast<float>(i))));
    Mouse(SDL_MOUSEBUTTONUP, WorldToWindow(launcher + Platform::Vector2(0, 7)));
    ASSERT_NE(screen->PlayerBubbles->currentBubble.Get(), loaded.Get()) << "the release let no bubble go";
    ASSERT_TRUE(Shots::WaitUntilSettled(this->world.engine(), 30));
  }

  Platform::SdlBackend* sdl = nullptr;
};

}  // namespace Quorrel::Testing
