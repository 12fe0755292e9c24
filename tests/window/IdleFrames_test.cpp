// Idle frames in a real window under Xvfb: a picture that does not change is neither drawn nor
// presented, the loop sleeps instead of spinning, and input or a timed routine wakes it on time.
// ctest runs this binary inside xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"
#include "window/TestWindow.h"
#include "window/WindowMouse.h"

using namespace Quorrel::Platform;

namespace {

// Turns its sprite red `delay` seconds of game time after it starts.
class LateRed : public Component {
 public:
  float delay = 0.6f;
  int64_t turnedAtMicros = -1;  // scaled game time of the change

 protected:
  void Start() override { StartCoroutine(TurnRed(delay)); }

 private:
  Routine TurnRed(float seconds) {
    co_await WaitForSeconds{seconds};
    GetComponent<SpriteRenderer>()->SetColor({1, 0, 0, 1});
    turnedAtMicros = Engine::Get().time().scaledMicros;
  }
};

class IdleFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlBackend::Options options;
    options.w = 200;
    options.h = 300;
    options.openAudio = false;
    std::string error;
    sdl = Quorrel::Testing::OpenTestWindow(engine, options, &error);
    ASSERT_TRUE(sdl) << error;
    GameObject& square = GameObject::Create("square");
    sprite = &square.AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(Texture::White(), 1.0f / 3.0f);  // 3 world units wide
  }

  // One frame of the window loop, as Engine::Run runs it.
  int64_t Frame() {
    const int64_t micros = sdl->FrameMicros();
    engine.StepMicros(micros);
    return micros;
  }

  // Runs the window loop for this much wall time.
  void RunFor(uint64_t millis) {
    const uint64_t end = SDL_GetTicks64() + millis;
    while (SDL_GetTicks64() < end) Frame();
  }

  Engine engine;
  SdlBackend* sdl = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(IdleFrames, AStillSceneNeitherDrawsNorPresentsAndInputWakesItAtOnce) {
  for (int i = 0; i < 3; ++i) Frame();
  const uint64_t presented = sdl->framesPresented(), drawn = sdl->framesDrawn();
  const uint64_t stepped = engine.time().frameCount;
  ASSERT_GT(presented, 0u);

  RunFor(1000);
  EXPECT_EQ(sdl->framesPresented(), presented);
  EXPECT_EQ(sdl->framesDrawn(), drawn);
  // The loop slept: a few wake-ups a second, not sixty frames.
  EXPECT_LE(engine.time().frameCount - stepped, 8u);
  EXPECT_GE(engine.time().unscaledMicros, 950000) << "game time kept up with the clock while idle";

  SDL_Point centre{100, 150};
  ASSERT_TRUE(Quorrel::Testing::PushMouse(*sdl, SDL_MOUSEBUTTONDOWN, centre)) << SDL_GetError();
  const int64_t waited = Frame();
  EXPECT_LT(waited, 100000) << "the press ended the sleep";
  EXPECT_EQ(Input::touchCount(), 1);
  // A change on screen is drawn and presented on the frame that makes it.
  sprite->SetColor({0, 0, 1, 1});
  Frame();
  EXPECT_EQ(sdl->framesPresented(), presented + 1);
}

TEST_F(IdleFrames, ATimedRoutineWakesTheSleepingLoopOnTime) {
  LateRed& late = sprite->gameObject().AddComponent<LateRed>();
  for (int i = 0; i < 3; ++i) Frame();
  const int64_t startedAt = engine.time().scaledMicros;
  const uint64_t presented = sdl->framesPresented();

  RunFor(900);
  ASSERT_GE(late.turnedAtMicros, 0) << "the routine ran while the loop slept";
  // Started within the first frame, it resumed on the frame its wait ended in, not at the next
  // idle wake-up a quarter second on.
  EXPECT_GE(late.turnedAtMicros, SecondsToMicros(late.delay));
  EXPECT_LT(late.turnedAtMicros - startedAt, SecondsToMicros(late.delay) + 100000);
  EXPECT_EQ(sdl->framesPresented(), presented + 1) << "the change was shown once";
}

TEST_F(IdleFrames, WhereTheAcceleratedRendererIsASoftwareGlNoGlIsLoaded) {
  if (sdl->rendererChoice().rfind("software (the accelerated renderer is", 0) != 0)
    GTEST_SKIP() << "this machine's renderer: " << sdl->rendererChoice();
  // The probe asked a child process; this one never loaded the rasteriser and its LLVM.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("libLLVM"), std::string::npos) << line;
    EXPECT_EQ(line.find("swrast_dri"), std::string::npos) << line;
  }
  Frame();
  EXPECT_GT(sdl->framesPresented(), 0u);
}

}  // namespace
