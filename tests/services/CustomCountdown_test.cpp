/*
 * Checks the countdown service by stepping an engine by exact frame lengths and watching when
 * callbacks run. A timer loses each frame's time and fires once less than 0.1 s remains, then
 * moves from the active set to an idle pool, from which the next AddTimer takes it. Callbacks are
 * added and removed by token, and may start new timers while the frame is still being processed.
 * The last test covers which component Instance returns.
 */
#include "services/CustomCountdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/time/Engine.h"

namespace Quorrel {
namespace {

class CustomCountdownTest : public ::testing::Test {
 protected:
  // The order of these members matters: the engine must exist before the object, and the object
  // before the component added to it.
  Platform::Engine engine;
  Platform::GameObject& host = Platform::GameObject::Create("Startup");
  CustomCountdown& countdown = host.AddComponent<CustomCountdown>();
};

struct TimingCase {
  float seconds;
  int64_t frameMicros;
  int firesOnFrame;  // 1-based frame after AddTimer
};

class CustomCountdownTiming : public CustomCountdownTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CustomCountdownTiming, FiresInTheFirstFrameLeavingLessThanATenth) {
  const TimingCase c = GetParam();
  int firedOn = 0;
  int frame = 0;
  // frame is captured by reference, so the callback stores the number of the frame in which it
  // runs, not the value at registration.
  countdown.AddTimer(c.seconds, [&] { firedOn = frame; });
  // Runs two frames past the expected one; a timer that fired again would overwrite firedOn and
  // fail the check.
  for (frame = 1; frame <= c.firesOnFrame + 2; ++frame) engine.StepMicros(c.frameMicros);
  EXPECT_EQ(firedOn, c.firesOnFrame);
  EXPECT_EQ(countdown.activeCount(), 0u);
  EXPECT_EQ(countdown.idleCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomCountdownTiming,
                         ::testing::Values(TimingCase{0.05f, 16667, 1},    // already under 0.1 s
                                           TimingCase{1.0f, 250000, 4},    // 0.75, 0.5, 0.25, 0
                                           TimingCase{0.375f, 250000, 2}));  // 0.125 is not below 0.1

TEST_F(CustomCountdownTest, RemovedTimerNeverFiresAndIsReused) {
  int calls = 0;
  Timer* timer = countdown.AddTimer(0.5f, [&] { ++calls; });
  engine.Step();
  countdown.RemoveTimer(timer);
  EXPECT_FALSE(countdown.IsActive(timer));
  EXPECT_EQ(countdown.idleCount(), 1u);
  for (int i = 0; i < 60; ++i) engine.Step();
  EXPECT_EQ(calls, 0);

  // The pooled object comes back empty: new time, only the new callback.
  int reused = 0;
  Timer* again = countdown.AddTimer(0.2f, [&] { ++reused; });
  // The pool hands out the same address again, so a handle kept after its timer was removed or
  // fired may later point to somebody else's timer.
  EXPECT_EQ(again, timer);
  EXPECT_FLOAT_EQ(again->ResidueTime, 0.2f);
  EXPECT_EQ(again->TimerEnd.size(), 1u);
  // 0.2 s less 0.25 s is below the 0.1 s limit, so one frame is enough.
  engine.StepMicros(250000);
  EXPECT_EQ(reused, 1);
  EXPECT_EQ(calls, 0);

  // Removing a timer that is no longer active changes nothing.
  countdown.RemoveTimer(timer);
  EXPECT_EQ(countdown.idleCount(), 1u);
}

TEST_F(CustomCountdownTest, ActionsAreAddedAndRemovedByToken) {
  std::vector<char> calls;
  // A copy of a TimerAction keeps its token, which is how the same a can be found again for
  // removal. The list goes from a, b, a to a, b.
  TimerAction a = [&] { calls.push_back('a'); };
  TimerAction b = [&] { calls.push_back('b'); };
  Timer* timer = countdown.AddTimer(0.3f, a);
  countdown.AddTimerAction(timer, b);
  countdown.AddTimerAction(timer, a);
  countdown.RemoveTimerAction(timer, a);  // the later copy goes
  countdown.RemoveTimerAction(timer, TimerAction([] {}));  // an unknown token is ignored
  engine.StepMicros(250000);
  EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));

  // After it fired the handle is inactive: adding to it does nothing.
  countdown.AddTimerAction(timer, a);
  EXPECT_EQ(timer->TimerEnd.size(), 0u);
}

// The pass over active timers has to cope with the set growing under it, and has to reach the
// newcomer before the frame ends.
TEST_F(CustomCountdownTest, TimerAddedByACallbackCountsDownInTheSameFrame) {
  std::vector<int> order;
  countdown.AddTimer(0.05f, [&] {
    order.push_back(1);
    // 0.3 s less this frame's 0.25 s leaves 0.05: it fires in this same frame.
    countdown.AddTimer(0.3f, [&] { order.push_back(2); });
  });
  engine.StepMicros(250000);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(countdown.activeCount(), 0u);
  EXPECT_EQ(countdown.idleCount(), 2u);
}

TEST_F(CustomCountdownTest, InstanceIsTheFirstServiceUntilItIsDestroyed) {
  EXPECT_EQ(CustomCountdown::Instance(), &countdown);
  auto& second = Platform::GameObject::Create("Other").AddComponent<CustomCountdown>();
  EXPECT_EQ(CustomCountdown::Instance(), &countdown);

  Platform::DestroyImmediate(host);
  // The second service is still alive here but does not take over; Instance stays null until
  // another one is created.
  EXPECT_EQ(CustomCountdown::Instance(), nullptr);
  auto& third = Platform::GameObject::Create("Third").AddComponent<CustomCountdown>();
  EXPECT_EQ(CustomCountdown::Instance(), &third);
  (void)second;
}

}  // namespace
}  // namespace Quorrel
