/*
 * Implements the suspend steps of routines: a waiting routine records on its task what should wake
 * it, and nested routines hand control directly to each other.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // Returning the parent's handle resumes it at once; the no-op handle returns control to whoever
  // resumed this routine.
  if (p.parent) return p.parent;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.parent = parent;
  // Parent and child share one task, so a wait set in the child holds back the whole chain.
  child.task = parent.promise().task;
  return handle_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineScheduler::SetWait(h, RoutineWait::Seconds);
  h.promise().task->wakeAtMicros = Engine::Get().time().scaledMicros + SecondsToMicros(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { RoutineScheduler::SetWait(h, RoutineWait::Frame); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::SetWait(h, RoutineWait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineScheduler::SetWait(h, RoutineWait::Until);
  void* object = this->object;
  bool (*call)(void*) = this->call;
  h.promise().task->until = [object, call] { return call(object); };
}

}  // namespace Quorrel::Platform
