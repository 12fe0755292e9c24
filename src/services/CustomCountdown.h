#pragma once
// CustomCountdown: one-shot timers on game time, recycled through a pool. The service lives on
// the persistent start-up object; Instance() is the first one created.
//
// A timer fires in the first frame that leaves it less than 0.1 s, so up to 0.1 s early and
// never in the frame it was added. A Timer* is valid only while the timer is active: once it
// has fired or been removed the same object may already serve someone else's timer. An end
// callback must not remove its own timer.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace Quorrel {

// A callback with an identity. std::function has no equality, so each TimerAction made from a
// callable is a distinct token; copies of it share that identity. Keep the token to remove the
// callback later:
//   TimerAction onEnd = [this] { Open(); };
//   Timer* t = CustomCountdown::Instance()->AddTimer(3, onEnd);
//   CustomCountdown::Instance()->RemoveTimerAction(t, onEnd);
class TimerAction {
 public:
  TimerAction() = default;
  TimerAction(std::nullptr_t) {}  // NOLINT: "no callback" reads naturally as nullptr
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TimerAction> &&
                                              std::is_invocable_r_v<void, F&>>>
  TimerAction(F&& fn)  // NOLINT: any void() callable converts, like a delegate
      : fn_(std::make_shared<const std::function<void()>>(std::forward<F>(fn))) {
    if (!*fn_) fn_.reset();  // an empty std::function is no callback
  }

  explicit operator bool() const { return fn_ != nullptr; }
  void operator()() const {
    if (fn_) (*fn_)();
  }
  bool operator==(const TimerAction& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<const std::function<void()>> fn_;
};

// An ordered list of TimerActions, invoked in the order they were added.
class TimerEvent {
 public:
  void Add(TimerAction action);
  // Removes the most recently added copy of `action`; nothing if it is absent.
  void Remove(const TimerAction& action);
  void Clear() { actions_.clear(); }
  bool empty() const { return actions_.empty(); }
  std::size_t size() const { return actions_.size(); }
  // Calls the actions present when the invocation began.
  void Invoke() const;

 private:
  std::vector<TimerAction> actions_;
};

class Timer {
 public:
  float ResidueTime = 0;  // seconds left; written by AddTimer and each frame by the service
  TimerEvent TimerEnd;    // may be empty

  void Reset() {
    TimerEnd.Clear();
    ResidueTime = 0;
  }
};

// Idle timers, most recently returned first.
class TimerPool {
 public:
  std::unique_ptr<Timer> GetTimer();
  void ReturnTimer(std::unique_ptr<Timer> timer);
  std::size_t idleCount() const { return timers.size(); }

 private:
  std::vector<std::unique_ptr<Timer>> timers;
};

class CustomCountdown : public Platform::Component {
 public:
  CustomCountdown();
  ~CustomCountdown() override;

  // The first service created and not yet destroyed; null when there is none.
  static CustomCountdown* Instance();

  // Calls `endTime` once `time` seconds of game time (less the 0.1 s margin) have passed.
  Timer* AddTimer(float time, TimerAction endTime);
  // Cancels an active timer: its callbacks never run and it goes back to the pool.
  void RemoveTimer(Timer* timer);
  void AddTimerAction(Timer* timer, TimerAction action);
  void RemoveTimerAction(Timer* timer, const TimerAction& action);

  bool IsActive(const Timer* timer) const;
  std::size_t activeCount() const { return timers.size(); }
  std::size_t idleCount() const { return timerPool.idleCount(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // Remaining time below which a timer fires.
  static constexpr float kFireMargin = 0.1f;

  // Index of the active timer, or npos.
  std::size_t Find(const Timer* timer) const;
  void Retire(std::size_t index);

  std::vector<std::unique_ptr<Timer>> timers;  // active, in the order they were added
  TimerPool timerPool;
  std::vector<Timer*> removeTimers;  // scratch: ran out this frame; keeps its capacity
};

}  // namespace Quorrel
