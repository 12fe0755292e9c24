/*
 * Advances the clock one frame at a time and drives the services against it. Step, StepFrames,
 * StepSeconds, StepUntil and Run all end in StepMicros, which updates time_ before it calls
 * anything, so the whole frame works from the new clock. NextWakeMicros then combines the wake
 * requests gathered during that frame with the state of input, scenes, routines and tweens to tell
 * how long the next frame may wait.
 */
#include "platform/time/Engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/RenderWorld.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

namespace Quorrel::Platform {

namespace {
Engine* current = nullptr;
constexpr int64_t kHeadlessFps = 60;
}  // namespace

// previous_ links engines into a stack that the destructor pops, so nested engines must be
// destroyed in reverse order of creation. Engine::Current() already returns this engine while the
// services are being built.
Engine::Engine() : previous_(current) {
  current = this;
  routines_ = std::make_unique<RoutineScheduler>();
  tweens_ = std::make_unique<TweenManager>();
  physics_ = std::make_unique<Physics2D>();
  input_ = std::make_unique<Input>();
  render_ = std::make_unique<RenderWorld>();
  scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // Scenes go first: their components stop routines and unregister colliders as they die.
  scenes_.reset();
  routines_->StopEverything();
  tweens_->KillAll();
  backend_.reset();
  physics_.reset();
  tweens_.reset();
  routines_.reset();
  input_.reset();
  render_.reset();
  current = previous_;
}

Engine& Engine::Get() {
  if (!current) {
    std::fputs("Quorrel: no Engine exists. Create a Platform::Engine (or use the test world fixture) first.\n",
               stderr);
    std::abort();
  }
  return *current;
}

Engine* Engine::Current() { return current; }

void Engine::SetBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

void Engine::RunFixedSteps() {
  // Fixed time catches up in whole steps and the remainder carries over: at scale 1, frames ending
  // at 16666, 33333 and 50000 run zero, one and one step, while a first frame of 100000 µs runs
  // five.
  while (time_.fixedMicros + kFixedStepMicros <= time_.scaledMicros) {
    time_.fixedMicros += kFixedStepMicros;
    time_.inFixedStep = true;
    scenes_->ForEachScene([](Scene& s) { s.RunFixedUpdate(); });
    physics_->Step();
    time_.inFixedStep = false;
  }
}

void Engine::StepMicros(int64_t micros) {
  if (micros < 0) micros = 0;
  time_.frameCount += 1;
  time_.unscaledDeltaMicros = micros;
  time_.unscaledMicros += micros;
  int64_t scaled = static_cast<int64_t>(std::llround(static_cast<double>(micros) * time_.timeScale));
  time_.deltaMicros = scaled;
  time_.scaledMicros += scaled;
  // Cleared before any callback, so NextWakeMicros sees only requests made since this frame began.
  keepAwake_ = false;
  wakeAtMicros_ = std::numeric_limits<int64_t>::max();

  if (backend_) backend_->PollEvents(*input_);
  input_->BeginFrame(time_.unscaledMicros);
  for (size_t i = 0; i < pollers_.size(); ++i) pollers_[i]();

  RunFixedSteps();
  scenes_->ForEachScene([](Scene& s) { s.RunStartAndUpdate(); });
  routines_->RunTimed();
  tweens_->Update(time_.deltaMicros);
  scenes_->ForEachScene([](Scene& s) { s.RunLateUpdate(); });
  // Without a back end nothing is drawn, but what would be on screen is still tracked.
  if (backend_)
    backend_->Render();
  else
    render_->UpdateVisibility();
  routines_->RunEndOfFrame();
  scenes_->ForEachScene([](Scene& s) { s.Sweep(); });
  scenes_->ApplyPendingLoad();
}

namespace {
// The unscaled moment at which scaled game time reaches `scaledMicros` at the current pace.
int64_t UnscaledAt(const TimeState& t, int64_t scaledMicros) {
  if (scaledMicros <= t.scaledMicros) return t.unscaledMicros;
  // Paused game time never gets there; the negated test also catches NaN.
  if (!(t.timeScale > 0)) return std::numeric_limits<int64_t>::max();
  // Rounded up so the frame does not come too early: 10001 µs ahead at scale 2 gives 5001.
  double ahead = std::ceil(static_cast<double>(scaledMicros - t.scaledMicros) / static_cast<double>(t.timeScale));
  if (ahead >= 1e15) return std::numeric_limits<int64_t>::max();
  return t.unscaledMicros + static_cast<int64_t>(ahead);
}
}  // namespace

void Engine::WakeAfter(float gameSeconds) {
  wakeAtMicros_ = std::min(wakeAtMicros_, UnscaledAt(time_, time_.scaledMicros + SecondsToMicros(gameSeconds)));
}

int64_t Engine::NextWakeMicros() const {
  const int64_t now = time_.unscaledMicros;
  if (keepAwake_ || !input_->idle() || !scenes_->pendingLoad().empty()) return now;
  const int64_t routineAt = routines_->EarliestWake();
  if (routineAt == RoutineScheduler::kEveryFrame) return now;
  const TweenManager::Quiet quiet = tweens_->QuietFor();
  if (quiet.scaled == 0 || quiet.unscaled == 0) return now;
  int64_t wake = std::min(wakeAtMicros_, input_->nextScriptedMicros());
  // Routine and scaled tween times run on the game clock and need converting; unscaled tween time
  // adds to now directly.
  if (routineAt != RoutineScheduler::kNever) wake = std::min(wake, UnscaledAt(time_, routineAt));
  if (quiet.scaled != TweenCore::kQuietForever) wake = std::min(wake, UnscaledAt(time_, time_.scaledMicros + quiet.scaled));
  if (quiet.unscaled != TweenCore::kQuietForever) wake = std::min(wake, now + quiet.unscaled);
  return std::max(wake, now);
}

void Engine::Step() {
  // Frame n ends at exactly n/60 s, so the deltas alternate 16666/16667 µs and never drift.
  int64_t n = time_.unscaledMicros * kHeadlessFps / 1000000 + 1;
  int64_t target = n * 1000000 / kHeadlessFps;
  // Integer division can name the frame just finished: at 16666, n is 0 + 1 and target is 16666
  // again, so frame 2's 33333 is taken, a delta of 16667.
  if (target <= time_.unscaledMicros) target = (n + 1) * 1000000 / kHeadlessFps;
  StepMicros(target - time_.unscaledMicros);
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(float seconds) {
  int64_t end = time_.unscaledMicros + SecondsToMicros(seconds);
  while (time_.unscaledMicros < end) Step();
}

bool Engine::StepUntil(const std::function<bool()>& predicate, float maxSeconds) {
  int64_t end = time_.unscaledMicros + SecondsToMicros(maxSeconds);
  while (!predicate()) {
    // Checked after the predicate, so a condition met by the last frame still counts, and one that
    // already holds takes no step.
    if (time_.unscaledMicros >= end) return false;
    Step();
  }
  return true;
}

void Engine::Run() {
  // Drops a Quit made before the loop started.
  quit_ = false;
  while (!quit_ && !(backend_ && backend_->QuitRequested())) {
    if (backend_)
      StepMicros(backend_->FrameMicros());
    else
      Step();
  }
}

}  // namespace Quorrel::Platform
