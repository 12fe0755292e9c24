// A paused scene stands still (updates, routines, tweens) and goes on exactly where it stood;
// what runs while paused (a popup's tree, a component that says so) is not held.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Engine.h"
#include "platform/tween/Tween.h"

using namespace Quorrel::Platform;

namespace {

// Counts calls so tests can compare differences; SetUp has already stepped the engine, so the
// counts need not start at zero.
struct Counter : Component {
  int updates = 0, lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

// Sits on the world object itself, which is held, so it covers the exemption of one component
// apart from that of the popup's whole tree.
struct AlwaysOn : Counter {
  bool RunsWhilePaused() const override { return true; }
};

// The pointer is taken by value so the suspended coroutine owns a share of the vector; an empty
// vector means the wait has not ended yet.
Routine MarkAfter(float seconds, std::shared_ptr<std::vector<int64_t>> at) {
  co_await WaitForSeconds{seconds};
  at->push_back(Time::timeMicros());
}

class ScenePause : public ::testing::Test {
 protected:
  // Members are initialised in this order, and it matters: popup is parented to world, and the
  // counters are added to both objects.
  Engine engine;
  GameObject& world = GameObject::Create("world");
  GameObject& popup = GameObject::Create("popup", &world.transform());
  Counter& worldCounter = world.AddComponent<Counter>();
  Counter& popupCounter = popup.AddComponent<Counter>();
  AlwaysOn& screen = world.AddComponent<AlwaysOn>();

  void SetUp() override {
    popup.SetRunsWhilePaused(true);
    engine.Step();  // everything has started
  }
  void Pause(bool paused) { world.scene().SetPaused(paused); }
};

}  // namespace

TEST_F(ScenePause, UpdatesStopUnderThePauseButNotForWhatRunsWhilePaused) {
  Pause(true);
  const int world0 = worldCounter.updates, late0 = worldCounter.lateUpdates, popup0 = popupCounter.updates,
            screen0 = screen.updates;
  engine.StepFrames(10);
  EXPECT_EQ(worldCounter.updates, world0);
  EXPECT_EQ(worldCounter.lateUpdates, late0) << "late updates stop too";
  EXPECT_EQ(popupCounter.updates, popup0 + 10) << "a tree that runs while paused goes on";
  EXPECT_EQ(screen.updates, screen0 + 10) << "a component that says so goes on";
  EXPECT_TRUE(world.pausedInHierarchy());
  EXPECT_FALSE(popup.pausedInHierarchy());
  Pause(false);
  engine.StepFrames(2);
  // Exactly two more, so the ten held frames are not made up for afterwards.
  EXPECT_EQ(worldCounter.updates, world0 + 2);
}

TEST_F(ScenePause, ARoutineWaitKeepsWhatWasLeftOfIt) {
  auto at = std::make_shared<std::vector<int64_t>>();
  auto popupAt = std::make_shared<std::vector<int64_t>>();
  const int64_t start = Time::timeMicros();
  worldCounter.StartCoroutine(MarkAfter(1.0f, at));
  // The same wait started in the same frame on an object that is not held, as the control for the
  // paused one.
  popupCounter.StartCoroutine(MarkAfter(1.0f, popupAt));
  engine.StepSeconds(0.4f);
  const int64_t pausedAt = Time::timeMicros();
  Pause(true);
  engine.StepSeconds(5.0f);
  EXPECT_TRUE(at->empty()) << "a paused routine does not resume";
  ASSERT_EQ(popupAt->size(), 1u) << "the popup's routine went on";
  // A frame is about 16667 µs, so 17000 allows the wait to end at most one frame late.
  EXPECT_LT(popupAt->front(), start + 1000000 + 17000);
  // The scene's clock runs on through the pause, so the held time is measured and added to the
  // expected end: 0.4 s run, 5 s held and 0.6 s left give about 6.0 s after the start.
  const int64_t pausedFor = Time::timeMicros() - pausedAt;
  Pause(false);
  engine.StepSeconds(1.0f);
  ASSERT_EQ(at->size(), 1u);
  // 0.6 s were left when the pause began; frames are 1/60 s, so it lands on the first frame past.
  EXPECT_GE(at->front(), start + 1000000 + pausedFor);
  EXPECT_LT(at->front(), start + 1000000 + pausedFor + 17000);
}

TEST_F(ScenePause, TweensOnPausedObjectsStandStillAndFinishLater) {
  Tween::MoveX(world.transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
  // The popup moves along with its parent, so its own tween is set and checked in local space.
  Tween::LocalMoveX(popup.transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
  engine.StepSeconds(0.5f);
  Pause(true);
  const float worldX = world.transform().position().x;
  engine.StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(world.transform().position().x, worldX) << "the world's tween is held";
  EXPECT_FLOAT_EQ(popup.transform().localPosition().x, 10.0f) << "the popup's tween went on to its end";
  Pause(false);
  // Linear over 1 s: 0.5 s before the pause and 0.25 s now give about 7.5, and the 0.3 s below
  // passes the end.
  engine.StepSeconds(0.25f);
  EXPECT_GT(world.transform().position().x, worldX);
  EXPECT_LT(world.transform().position().x, 10.0f) << "half of it was left, not none";
  engine.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(world.transform().position().x, 10.0f);
}

TEST_F(ScenePause, NothingHeldKeepsAnIdleEngineAwake) {
  // A routine stepping every frame and a looping tween would keep the engine awake.
  worldCounter.StartCoroutine([]() -> Routine {
    for (;;) co_await NextFrame{};
  }());
  Tween::MoveY(world.transform(), 5.0f, 1.0f).SetLoops(-1);
  engine.Step();
  // A wake time equal to the present asks for another frame at once.
  EXPECT_EQ(engine.NextWakeMicros(), engine.time().unscaledMicros);
  Pause(true);
  engine.Step();
  EXPECT_GT(engine.NextWakeMicros(), engine.time().unscaledMicros) << "the paused world lets the engine sleep";
}
