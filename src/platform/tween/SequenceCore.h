#pragma once
// SequenceCore: a timeline of tweens and callbacks played by one playhead. Nested tweens start
// (capture their start values) when the playhead first reaches them and are rendered only while
// their span is being crossed; callbacks fire each time the playhead passes them, in either
// direction, on every loop. A Restart loop rewinds the children (no callbacks) and starts again
// exactly at the loop boundary, carrying the rest of the frame into the new loop.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace Quorrel::Platform {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // Building; refused with a log line once the sequence has started.
  bool Insert(int64_t at, std::shared_ptr<TweenCore> tween);
  bool InsertCallback(int64_t at, std::function<void()> callback);
  void AddInterval(int64_t micros);
  void ShiftAll(int64_t micros);  // room at the front, for Prepend
  int64_t lastInsertAt() const { return lastInsertAt_; }
  bool CanBuild(const char* what) const;

  bool Seek(int64_t to, int64_t increments, bool fireCallbacks) override;
  void Kill() override;
  void Release() override;
  // Quiet until the next child's span or callback, or the end of the loop, when the playhead is
  // between children (plain timelines only: eased or Yoyo sequences count as always changing).
  int64_t QuietMicros() const override;

 protected:
  void OnStart() override;

 private:
  struct Item {
    int64_t start = 0;   // on the sequence's own loop timeline, the child's delay included
    int64_t length = 0;  // the child's full run; 0 for callbacks
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };

  // Playhead inside one loop as played (Yoyo mirrored) and passed through the sequence ease.
  int64_t Mapped(LoopPosition p) const;
  int64_t ChildIncrements(int64_t loop, int64_t increments) const {
    return OwnIncrements(loop) + increments * NetRuns();
  }
  // Renders every item between two mapped positions of one loop; false once halted.
  bool Sweep(int64_t from, int64_t to, bool inclusive, int64_t childIncrements, bool fireCallbacks);
  bool Visit(Item& item, int64_t from, int64_t to, bool inclusive, int64_t childIncrements, bool fireCallbacks);

  std::vector<Item> items_;  // sorted by start when the sequence starts
  int64_t lastInsertAt_ = 0;
};

}  // namespace Quorrel::Platform
