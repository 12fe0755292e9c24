// Level 3's swap tutorial in a real window: the spotlight is clicked with the mouse where it is
// drawn, through SDL's event queue. ctest runs this binary inside xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlBackend.h"
#include "support/TutorialFixture.h"
#include "window/WindowMouse.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

class TutorialWindowTest : public TutorialFixture {
 protected:
  void SetUp() override {
    std::string error;
    sdl = AttachWindow(world.engine(), &error);
    ASSERT_TRUE(sdl) << error << " (this test runs under xvfb-run)";
  }

  void TapAt(Vector2 at) override {
    const SDL_Point p = ScreenToWindow(*sdl, world.engine(), at);
    for (const Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
      ASSERT_TRUE(PushMouse(*sdl, type, p)) << SDL_GetError();
      world.Step();
    }
    world.Step();
  }

  SdlBackend* sdl = nullptr;
};

TEST_F(TutorialWindowTest, TheSwapSpotlightIsClickedWhereItIsDrawn) {
  Play(3);
  ASSERT_TRUE(AwaitSpotlight());
  ASSERT_TRUE(world.StepUntil([&] { return Launcher().primaryBubble && Launcher().secondaryBubble; }, 5));
  const Ref<GameObject> primary = Launcher().primaryBubble;
  const Ref<GameObject> secondary = Launcher().secondaryBubble;

  // Just outside the hole, on the darkening: nothing happens.
  const Vector2 hole = HoleOnScreen();
  TapAt({hole.x, hole.y + HoleRadiusPixels() * 1.6f});
  world.StepSeconds(0.3f);
  EXPECT_TRUE(Mask()->IsShown());
  EXPECT_EQ(Launcher().primaryBubble.Get(), primary.Get());

  TapAt(hole);
  world.StepSeconds(0.3f);
  EXPECT_FALSE(Mask()->IsShown()) << "the click in the spotlight did not end the tutorial";
  EXPECT_FALSE(screen->isShowingGuideMask);
  EXPECT_TRUE(screen->CanPlayerShoot());
  EXPECT_EQ(Launcher().primaryBubble.Get(), secondary.Get()) << "the click did not swap the bubbles";
}

}  // namespace
}  // namespace Quorrel::Testing
