#pragma once
// RoutineScheduler: owns every started routine and resumes it when its wait is over. Owned by the
// Engine; components reach it through StartCoroutine. A routine whose owner is gone ends quietly.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {

class Component;

enum class RoutineWait { None, Frame, Seconds, EndOfFrame, Until };

struct RoutineTask {
  uint64_t id = 0;
  Routine::Handle root;                    // owned: destroying it frees the whole chain
  std::coroutine_handle<> leaf;            // the innermost routine, the one that is waiting
  Component* owner = nullptr;              // valid while ownerLife->alive
  std::shared_ptr<const Lifetime> ownerLife;
  RoutineWait wait = RoutineWait::None;
  int64_t wakeAtMicros = 0;                // Seconds: scaled game time to resume at
  uint64_t waitFrame = 0;                  // Frame / EndOfFrame: the frame the wait began in
  std::function<bool()> until;
  bool running = false;                    // inside resume(); destruction is deferred
  bool finished = false;                   // reached its end, or stopped
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  void StopEverything();

  // Resumes routines waiting on frames, seconds or predicates (after Update).
  void RunTimed();
  // Resumes routines waiting for the end of the frame (after rendering).
  void RunEndOfFrame();

  size_t ActiveCount() const;
  // The scaled game time of the earliest timed wait's end; kEveryFrame when a routine waits on
  // frames or a predicate, kNever when none waits at all.
  static constexpr int64_t kEveryFrame = INT64_MIN;
  static constexpr int64_t kNever = INT64_MAX;
  int64_t EarliestWake() const;
  bool IsRunning(RoutineHandle handle) const;

  // Used by the awaitables: the task of the routine being resumed now.
  static void SetWait(Routine::Handle h, RoutineWait wait);

 private:
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  void Compact();
  void RunPhase(bool endOfFrame);

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  // Finished tasks kept for the next starts: a shot starts and ends a hundred routines (every
  // falling bubble's and every burst effect's), each a task to allocate otherwise.
  static constexpr size_t kSpareTasks = 256;
  std::vector<std::unique_ptr<RoutineTask>> spare_;
  uint64_t nextId_ = 1;
  int walking_ = 0;  // >0 while a phase walks tasks_: removal waits for Compact
};

}  // namespace Quorrel::Platform
