#pragma once
// Routine: a C++20 coroutine stepped by the runtime. Start one with Component::StartCoroutine; it
// runs at once up to its first wait. Awaitables:
//   co_await WaitForSeconds{s};      scaled game time, resumes on the first frame at or past it
//   co_await NextFrame{};            the next frame's routine phase
//   co_await WaitForEndOfFrame{};    after rendering, this frame
//   co_await WaitUntil{pred};        re-checked each frame; does not suspend if already true;
//                                    `pred` must be a named local (see below)
//   co_await OtherRoutine(...);      runs the child to its end; the parent waits for it
// Destroying or deactivating the owner frees every frame of the chain. After any resume a routine
// re-checks the Refs it uses. On g++ 12 name lambdas before awaiting them (see the compiler pitfalls in
// docs/ARCHITECTURE.md).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Quorrel::Platform {

struct RoutineTask;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;        // set when started or awaited by a started routine
    std::coroutine_handle<> parent;     // the routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Scaled game time in seconds, counted in whole microseconds.
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Takes a named predicate (a local of the routine), never a temporary: g++ 12 destroys a lambda
// or std::function made inside a co_await expression twice. Write
//   auto ready = [&] { return done; };
//   co_await WaitUntil{ready};
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F& predicate)
      : object(&predicate), call([](void* p) { return static_cast<bool>((*static_cast<F*>(p))()); }) {}
  template <class F> WaitUntil(const F&& predicate) = delete;  // name the predicate first

  void* object;
  bool (*call)(void*);
  bool await_ready() const { return call(object); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace Quorrel::Platform
