// Routines: exact game-time waits, frames, nesting, and ending with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Engine.h"

using namespace Quorrel::Platform;

namespace {

// Gives the routines an owner whose active state and lifetime decide how long they may run.
struct Host : Component {};

// Counts live frames, so a test can see that stopped routines freed theirs.
struct FrameCounter {
  std::shared_ptr<int> live;
  explicit FrameCounter(std::shared_ptr<int> l) : live(std::move(l)) { ++*live; }
  // A copy would lower the count on destruction without ever having raised it.
  FrameCounter(const FrameCounter&) = delete;
  ~FrameCounter() { --*live; }
};

// Parameters are taken by value so that the coroutine frame owns its share of the vector across
// the wait; a reference could outlive its target.
Routine WaitThenMark(float seconds, std::shared_ptr<std::vector<uint64_t>> marks) {
  co_await WaitForSeconds{seconds};
  marks->push_back(Time::frameCount());
}

Routine Child(std::shared_ptr<std::vector<int>> log, std::shared_ptr<int> live) {
  // The guard lives in the coroutine frame, so the count drops when the routine ends and also when
  // its frame is destroyed halfway.
  FrameCounter guard(live);
  log->push_back(1);
  co_await WaitForSeconds{0.1f};
  log->push_back(2);
}

Routine Parent(std::shared_ptr<std::vector<int>> log, std::shared_ptr<int> live) {
  FrameCounter guard(live);
  log->push_back(0);
  co_await Child(log, live);
  log->push_back(3);
  co_await NextFrame{};
  log->push_back(4);
}

// The loop has no exit, so the guard is released only when something outside destroys the frame.
Routine Forever(std::shared_ptr<int> live, std::shared_ptr<int> ticks) {
  FrameCounter guard(live);
  for (;;) {
    co_await NextFrame{};
    ++*ticks;
  }
}

class Routines : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the engine exists before the object and its
  // component are created.
  Engine engine;
  GameObject& go = GameObject::Create("host");
  Host& host = go.AddComponent<Host>();
};

// At sixty frames a second, 29 frames reach about 0.483 s, short of the wait, and the thirtieth
// reaches exactly 0.5 s.
TEST_F(Routines, HalfSecondWaitResumesOnFrameThirty) {
  auto marks = std::make_shared<std::vector<uint64_t>>();
  host.StartCoroutine(WaitThenMark(0.5f, marks));
  engine.StepFrames(29);
  EXPECT_TRUE(marks->empty());
  engine.Step();
  EXPECT_EQ(*marks, std::vector<uint64_t>{30});
}

TEST_F(Routines, WaitsFollowScaledTime) {
  auto marks = std::make_shared<std::vector<uint64_t>>();
  // At half scale each frame adds 1/120 s of game time, so the same half second takes 60 frames
  // instead of 30.
  Time::SetTimeScale(0.5f);
  host.StartCoroutine(WaitThenMark(0.5f, marks));
  engine.StepFrames(59);
  EXPECT_TRUE(marks->empty());
  engine.Step();
  EXPECT_EQ(marks->size(), 1u);
  Time::SetTimeScale(0);
  host.StartCoroutine(WaitThenMark(0.01f, marks));
  engine.StepFrames(100);
  EXPECT_EQ(marks->size(), 1u) << "a paused game never reaches the wait";
}

TEST_F(Routines, NestedAwaitRunsChildToTheEndFirst) {
  auto log = std::make_shared<std::vector<int>>();
  auto live = std::make_shared<int>(0);
  host.StartCoroutine(Parent(log, live));
  EXPECT_EQ(*log, (std::vector<int>{0, 1})) << "a routine runs at once up to its first wait";
  EXPECT_EQ(*live, 2);
  engine.StepSeconds(0.1f);
  // The parent resumes in the same step in which its child ends, so 2 and 3 appear together. It
  // then waits for the next frame before logging 4.
  EXPECT_EQ(*log, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(*live, 1) << "the child's frame is freed when it ends";
  engine.Step();
  EXPECT_EQ(*log, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(*live, 0);
  EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Routines, StopOnDeactivateAndDestroyFreesFrames) {
  auto live = std::make_shared<int>(0);
  auto ticks = std::make_shared<int>(0);
  auto log = std::make_shared<std::vector<int>>();
  host.StartCoroutine(Forever(live, ticks));
  host.StartCoroutine(Parent(log, live));  // suspended inside its child
  // One frame for Forever, one for Parent and one for the child it is waiting on.
  EXPECT_EQ(*live, 3);
  engine.StepFrames(2);
  go.SetActive(false);
  // Deactivation frees the frames at once, nested child included, with no step in between.
  EXPECT_EQ(*live, 0);
  int ticksAtStop = *ticks;
  engine.StepFrames(3);
  EXPECT_EQ(*ticks, ticksAtStop);

  go.SetActive(true);
  host.StartCoroutine(Forever(live, ticks));
  // Activating the object again does not bring back stopped routines; the one live frame belongs
  // to the new start.
  EXPECT_EQ(*live, 1);
  Destroy(go);
  engine.Step();
  EXPECT_EQ(*live, 0);
  EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Routines, StopCoroutineAndSelfDestroyInsideTheRoutine) {
  auto live = std::make_shared<int>(0);
  auto ticks = std::make_shared<int>(0);
  RoutineHandle h = host.StartCoroutine(Forever(live, ticks));
  EXPECT_TRUE(engine.routines().IsRunning(h));
  host.StopCoroutine(h);
  EXPECT_FALSE(engine.routines().IsRunning(h));
  EXPECT_EQ(*live, 0);

  struct SelfKiller : Component {
    // The counter is shared with the frame and does not belong to the component, so the test can
    // still read it once the owner is gone.
    static Routine Run(SelfKiller* self, std::shared_ptr<int> after) {
      co_await NextFrame{};
      // The owner dies while its own routine is executing, so the frame has to stay valid until
      // the next wait suspends it. The routine must not use self after this call.
      DestroyImmediate(self->gameObject());
      co_await NextFrame{};
      ++*after;  // never reached: the owner is gone
    }
  };
  auto after = std::make_shared<int>(0);
  auto& other = GameObject::Create("k");
  auto& killer = other.AddComponent<SelfKiller>();
  killer.StartCoroutine(SelfKiller::Run(&killer, after));
  engine.StepFrames(4);
  EXPECT_EQ(*after, 0);
  EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Routines, WaitUntilAndEndOfFrame) {
  auto flag = std::make_shared<bool>(false);
  auto order = std::make_shared<std::vector<std::string>>();
  struct Body {
    static Routine Until(std::shared_ptr<bool> flag, std::shared_ptr<std::vector<std::string>> order) {
      auto ready = [flag] { return *flag; };
      co_await WaitUntil{ready};
      order->push_back("until");
      co_await WaitForEndOfFrame{};
      order->push_back("end");
    }
  };
  host.StartCoroutine(Body::Until(flag, order));
  engine.StepFrames(3);
  EXPECT_TRUE(order->empty());
  *flag = true;
  engine.Step();
  // The condition is met and the end of that same frame is reached within a single step, so both
  // entries appear after one Step.
  EXPECT_EQ(*order, (std::vector<std::string>{"until", "end"}));
}

TEST_F(Routines, ARoutineThatNeverWaitsEndsInsideStart) {
  auto log = std::make_shared<std::vector<int>>();
  struct Body {
    static Routine Now(std::shared_ptr<std::vector<int>> log) {
      log->push_back(1);
      // With no wait in the body, this statement is what makes the function a coroutine.
      co_return;
    }
  };
  RoutineHandle h = host.StartCoroutine(Body::Now(log));
  EXPECT_EQ(*log, std::vector<int>{1});
  // The routine finished before StartCoroutine returned, so the handle already names one that is
  // not running.
  EXPECT_FALSE(engine.routines().IsRunning(h));
  EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

// A sixtieth of a second is not a whole number of microseconds. Adding a rounded 16667 sixty times
// would give 1000020, so the exact totals show that rounding does not build up.
TEST(EngineTime, SixtyFramesAreExactlyOneSecond) {
  Engine engine;
  engine.StepFrames(30);
  EXPECT_EQ(engine.time().scaledMicros, 500000);
  engine.StepFrames(30);
  EXPECT_EQ(engine.time().unscaledMicros, 1000000);
  EXPECT_EQ(engine.time().fixedMicros, 1000000) << "fifty fixed steps of 0.02 s";
}

}  // namespace
