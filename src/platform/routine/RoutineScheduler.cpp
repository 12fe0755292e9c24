/*
 * Keeps started coroutines in tasks and resumes the innermost one of each when its wait is over.
 * Start runs the first step at once; during a step the awaitables call SetWait to record what to
 * wait for, and RunPhase later tests that wait. Finish destroys the coroutine but leaves its entry
 * in tasks_, and Compact removes such entries once no walk is under way. The walking_ count guards
 * this: indices and task references stay good while routines start and stop others in mid-walk.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/device/DebugLog.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

void RoutineScheduler::SetWait(Routine::Handle h, RoutineWait wait) {
  RoutineTask* task = h.promise().task;
  if (!task) {
    std::fputs("Quorrel: a Routine awaited a wait without being started. Start it with StartCoroutine.\n", stderr);
    std::abort();
  }
  task->leaf = h;
  task->wait = wait;
  task->waitFrame = Engine::Get().time().frameCount;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
    Debug::LogWarning("StartCoroutine on \"" + owner.name() + "\": the object is inactive, the routine does not run");
    return {};
  }
  std::unique_ptr<RoutineTask> owned;
  if (spare_.empty()) {
    owned = std::make_unique<RoutineTask>();
  } else {
    owned = std::move(spare_.back());
    spare_.pop_back();
  }
  RoutineTask& task = *owned;
  // Task objects are recycled but ids are not, so an old handle cannot match the routine that now
  // uses the same task.
  task.id = nextId_++;
  task.root = routine.Release();
  task.root.promise().task = &task;
  task.leaf = task.root;
  task.owner = &owner;
  task.ownerLife = owner.LifetimeToken();
  owner.liveRoutines_++;
  tasks_.push_back(std::move(owned));
  // A routine that ends without waiting frees its task inside Resume.
  const RoutineHandle handle{task.id};
  // The first step runs before the caller has its handle, and an error it leaves in the promise is
  // rethrown to the caller.
  Resume(task);
  return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.running = true;
  // Cleared first because the step sets its next wait through SetWait; a task left at None is
  // never ready in RunPhase.
  task.wait = RoutineWait::None;
  task.leaf.resume();
  task.running = false;
  bool done = task.root.done();
  if (done || task.finished) {
    // Copied out before Finish, which destroys the promise that holds it.
    std::exception_ptr error = done ? task.root.promise().error : nullptr;
    task.finished = false;  // Finish below does the freeing exactly once
    Finish(task);
    if (error) std::rethrow_exception(error);
  }
}

void RoutineScheduler::Finish(RoutineTask& task) {
  if (!task.root) return;
  if (task.running) {  // stopped from inside its own step: freed when the step returns
    task.finished = true;
    return;
  }
  task.finished = true;
  // Emptied before destroy(), since destructors in the coroutine may call Stop: a second Finish
  // then returns at its first check.
  Routine::Handle root = std::exchange(task.root, {});
  task.leaf = {};
  task.until = nullptr;
  // The owner pointer may dangle, so the lifetime token is asked before it is followed.
  if (task.ownerLife && task.ownerLife->alive) task.owner->liveRoutines_--;
  root.destroy();
  if (walking_ == 0) Compact();
}

// Closes the gaps while keeping the order: with A, ended B, C, the C moves to index 1 and the
// resize leaves two. When spare_ is full, an ended task is freed by the move over it or by the
// resize.
void RoutineScheduler::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    std::unique_ptr<RoutineTask>& t = tasks_[i];
    if (!t->root && !t->running) {
      if (spare_.size() < kSpareTasks) {
        *t = RoutineTask{};  // lets go of the owner's lifetime and any predicate now
        spare_.push_back(std::move(t));
      }
      continue;
    }
    if (kept != i) tasks_[kept] = std::move(t);
    ++kept;
  }
  tasks_.resize(kept);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& t : tasks_)
    if (t->id == handle.id && t->root) {
      Finish(*t);
      // Finish may have compacted tasks_, so the loop must not go on.
      return;
    }
}

void RoutineScheduler::StopAll(Component& owner) {
  walking_++;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.root && t.owner == &owner) Finish(t);
  }
  if (--walking_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
  walking_++;
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i]->root && !tasks_[i]->running) Finish(*tasks_[i]);
  if (--walking_ == 0) Compact();
}

// Paused owners are left out because RunPhase keeps pushing their wake times back. Timed waits
// ending at 2000000 and 500000 give 500000, but one frame or predicate wait overrides both.
int64_t RoutineScheduler::EarliestWake() const {
  int64_t earliest = kNever;
  for (const auto& t : tasks_) {
    if (!t || t->finished || !t->ownerLife || !t->ownerLife->alive || t->owner->HeldByPause()) continue;
    switch (t->wait) {
      case RoutineWait::Seconds: earliest = std::min(earliest, t->wakeAtMicros); break;
      case RoutineWait::None: break;
      default: return kEveryFrame;
    }
  }
  return earliest;
}

void RoutineScheduler::RunTimed() { RunPhase(false); }
void RoutineScheduler::RunEndOfFrame() { RunPhase(true); }

void RoutineScheduler::RunPhase(bool endOfFrame) {
  // A guard object, so the count also drops when Resume rethrows a routine's error.
  struct Walk {
    RoutineScheduler& s;
    explicit Walk(RoutineScheduler& sc) : s(sc) { s.walking_++; }
    ~Walk() {
      if (--s.walking_ == 0) s.Compact();
    }
  } walk(*this);

  const TimeState& time = Engine::Get().time();
  // Fixed up front: routines started during the walk have had their first step and wait for a
  // later phase.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *tasks_[i];
    if (!t.root || t.running) continue;
    if (!t.ownerLife || !t.ownerLife->alive) {
      Finish(t);
      continue;
    }
    if (t.owner->HeldByPause()) {
      // Paused: the wait keeps what was left of it, so the routine goes on as if no time passed.
      if (!endOfFrame && t.wait == RoutineWait::Seconds) t.wakeAtMicros += time.deltaMicros;
      continue;
    }
    bool ready = false;
    switch (t.wait) {
      // Strictly later, so a wait begun in frame 10 ends in frame 11 at the earliest, even if it
      // began before this phase.
      case RoutineWait::Frame: ready = !endOfFrame && time.frameCount > t.waitFrame; break;
      case RoutineWait::Seconds: ready = !endOfFrame && time.scaledMicros >= t.wakeAtMicros; break;
      case RoutineWait::Until: ready = !endOfFrame && (!t.until || t.until()); break;
      case RoutineWait::EndOfFrame: ready = endOfFrame; break;
      case RoutineWait::None: break;
    }
    if (ready && t.root) Resume(t);
  }
}

size_t RoutineScheduler::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root; }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& t : tasks_)
    if (t->id == handle.id) return static_cast<bool>(t->root);
  return false;
}

}  // namespace Quorrel::Platform
