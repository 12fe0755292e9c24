#include "services/CustomCountdown.h"

#include <algorithm>

#include "platform/time/Time.h"
#include "platform/time/Engine.h"

namespace Quorrel {

namespace {
CustomCountdown* instance = nullptr;
constexpr std::size_t npos = static_cast<std::size_t>(-1);
}  // namespace

void TimerEvent::Add(TimerAction action) {
  if (action) actions_.push_back(std::move(action));
}

void TimerEvent::Remove(const TimerAction& action) {
  auto it = std::find(actions_.rbegin(), actions_.rend(), action);
  if (it != actions_.rend()) actions_.erase(std::next(it).base());
}

void TimerEvent::Invoke() const {
  // An action may add to or remove from this list while it runs: walk by index, hold the
  // running action by value, and stop at the count that was there when we started.
  const std::size_t count = actions_.size();
  for (std::size_t i = 0; i < count && i < actions_.size(); ++i) {
    TimerAction action = actions_[i];
    action();
  }
}

std::unique_ptr<Timer> TimerPool::GetTimer() {
  if (timers.empty()) return std::make_unique<Timer>();
  std::unique_ptr<Timer> timer = std::move(timers.back());
  timers.pop_back();
  return timer;
}

void TimerPool::ReturnTimer(std::unique_ptr<Timer> timer) {
  if (!timer) return;
  timer->Reset();
  timers.push_back(std::move(timer));
}

CustomCountdown::CustomCountdown() {
  if (!Instance()) instance = this;
}

CustomCountdown::~CustomCountdown() {
  if (instance == this) instance = nullptr;
}

CustomCountdown* CustomCountdown::Instance() {
  // A service torn down before it ever woke gets no OnDestroy; its liveness still tells.
  return (instance && instance->IsAlive()) ? instance : nullptr;
}

void CustomCountdown::OnDestroy() {
  if (instance == this) instance = nullptr;
}

Timer* CustomCountdown::AddTimer(float time, TimerAction endTime) {
  std::unique_ptr<Timer> timer = timerPool.GetTimer();
  timer->ResidueTime = time;
  timer->TimerEnd.Add(std::move(endTime));
  Timer* handle = timer.get();
  timers.push_back(std::move(timer));
  return handle;
}

void CustomCountdown::RemoveTimer(Timer* timer) {
  std::size_t index = Find(timer);
  if (index != npos) Retire(index);
}

void CustomCountdown::AddTimerAction(Timer* timer, TimerAction action) {
  if (Find(timer) != npos) timer->TimerEnd.Add(std::move(action));
}

void CustomCountdown::RemoveTimerAction(Timer* timer, const TimerAction& action) {
  if (Find(timer) != npos) timer->TimerEnd.Remove(action);
}

bool CustomCountdown::IsActive(const Timer* timer) const { return Find(timer) != npos; }

std::size_t CustomCountdown::Find(const Timer* timer) const {
  if (!timer) return npos;
  for (std::size_t i = 0; i < timers.size(); ++i)
    if (timers[i].get() == timer) return i;
  return npos;
}

void CustomCountdown::Retire(std::size_t index) {
  std::unique_ptr<Timer> timer = std::move(timers[index]);
  timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(index));
  timerPool.ReturnTimer(std::move(timer));
}

void CustomCountdown::Update() {
  if (timers.empty()) return;
  removeTimers.clear();
  const float delta = Platform::Time::deltaTime();
  // The size is re-read each step: a timer added by a callback counts down this same frame.
  for (std::size_t i = 0; i < timers.size(); ++i) {
    Timer* timer = timers[i].get();
    timer->ResidueTime -= delta;
    if (timer->ResidueTime < kFireMargin) {
      timer->TimerEnd.Invoke();
      removeTimers.push_back(timer);
    }
  }
  // A callback may already have removed a timer that ran out; retire only those still active.
  for (Timer* timer : removeTimers) {
    std::size_t index = Find(timer);
    if (index != npos) Retire(index);
  }
  // An idle window sleeps; it wakes for the frame in which the next timer fires.
  for (const auto& timer : timers)
    Platform::Engine::Get().WakeAfter(std::max(0.0f, timer->ResidueTime - kFireMargin));
}

}  // namespace Quorrel
