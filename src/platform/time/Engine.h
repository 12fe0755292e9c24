#pragma once
// Engine: the frame loop and the owner of the runtime's per-process services. There is one current
// Engine (the desktop game, or a test fixture); the static facades (Time, Input, physics
// queries, StartCoroutine) reach it through Engine::Current().
//
// Frame order: input, fixed steps (FixedUpdate then contacts), Start/Update, routines waiting on
// frames or time, tweens, LateUpdate, rendering, end-of-frame routines, deferred destroys, then a
// pending scene load.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/time/Time.h"

namespace Quorrel::Platform {

class SceneManager;
class RoutineScheduler;
class TweenManager;
class Physics2D;
class Input;
class RenderWorld;

// What draws and listens: the SDL back end in a window, or nothing when headless.
class Backend {
 public:
  virtual ~Backend() = default;
  // Feeds this frame's pointer events into Input.
  virtual void PollEvents(Input& input) = 0;
  virtual void Render() = 0;
  virtual bool QuitRequested() const = 0;
  // Microseconds since the previous frame; null back ends return the fixed headless frame.
  virtual int64_t FrameMicros() = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine made last and not yet destroyed. Aborts with a message when there is none.
  static Engine& Get();
  static Engine* Current();

  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  Physics2D& physics() { return *physics_; }
  Input& input() { return *input_; }
  RenderWorld& render() { return *render_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  void SetBackend(std::unique_ptr<Backend> backend);
  Backend* backend() { return backend_.get(); }

  // Frame rate the window loop aims for; headless runs always step 1/60 s.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }

  // Screen in pixels (set by the back end; headless keeps the portrait default).
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int w, int h) { screenWidth_ = w; screenHeight_ = h; }

  // One frame of exactly `micros` of unscaled time.
  void StepMicros(int64_t micros);
  // One headless frame: frame n ends at n/60 s exactly.
  void Step();
  void StepFrames(int frames);
  // Steps headless frames until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds);
  // Steps headless frames until the predicate holds or `maxSeconds` pass; true when it held.
  bool StepUntil(const std::function<bool()>& predicate, float maxSeconds);
  // The window loop: one frame per back-end tick until it asks to quit or Quit is called.
  void Run();
  void Quit() { quit_ = true; }
  // Quit was called and the window loop has not started again since.
  bool quitRequested() const { return quit_; }

  // Template registry (see Template.h).
  std::map<std::string, Templates::Builder, std::less<>>& templates() { return templates_; }

  // Called each frame after input, on the main thread (Http and Resources completions).
  void AddFramePoller(std::function<void()> poller) { pollers_.push_back(std::move(poller)); }

  // Idle frames. A window frame whose picture equals the last is neither drawn nor presented,
  // and the back end then sleeps until an event arrives or NextWakeMicros comes. Whatever will
  // change the picture later on its own, without input, a tween or a timed routine, asks here
  // during a frame: KeepAwake for the next frame at the usual pace (something counts frames or
  // moves), WakeAfter for a moment of scaled game time (a countdown kept in Update).
  void KeepAwake() { keepAwake_ = true; }
  void WakeAfter(float gameSeconds);
  // After a frame: the unscaled time (µs since start) the next frame is due by when nothing
  // happens meanwhile; the current time when it is due at once; INT64_MAX when only input can
  // change anything.
  int64_t NextWakeMicros() const;

 private:
  void RunFixedSteps();

  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<RenderWorld> render_;
  std::unique_ptr<Backend> backend_;
  std::map<std::string, Templates::Builder, std::less<>> templates_;
  std::vector<std::function<void()>> pollers_;
  TimeState time_;
  int64_t wakeAtMicros_ = 0;  // unscaled; asked for by WakeAfter during this frame
  bool keepAwake_ = false;    // asked for by KeepAwake during this frame
  Engine* previous_ = nullptr;
  int targetFrameRate_ = 60;
  int screenWidth_ = 540;
  int screenHeight_ = 1170;
  bool quit_ = false;
};

}  // namespace Quorrel::Platform
