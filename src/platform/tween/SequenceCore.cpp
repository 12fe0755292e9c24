/*
 * Plays child tweens and callbacks from a single playhead. Insert and InsertCallback fill the item
 * list until the sequence starts, when OnStart sorts it. Seek then splits a move of the playhead
 * into one Sweep per loop crossed, and Sweep passes each item to Visit, which fires a callback or
 * seeks a child. A false result from Visit means the sequence was halted, and it ends the Sweep
 * and the Seek at once. Positions are in microseconds.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/DebugLog.h"

namespace Quorrel::Platform {

bool SequenceCore::CanBuild(const char* what) const {
  if (!started && !killed) return true;
  Debug::LogError(std::string("Sequence.") + what +
                  ": the sequence has already started (or was killed); build it completely before its first frame");
  return false;
}

bool SequenceCore::Insert(int64_t at, std::shared_ptr<TweenCore> tween) {
  if (!CanBuild("Append/Join/Insert")) return false;
  if (!tween) {
    Debug::LogError("Sequence: an empty Tween handle cannot be added");
    return false;
  }
  if (tween->started || tween->killed || tween->parent) {
    Debug::LogError(
        "Sequence: a tween that has started, was killed or already belongs to a sequence cannot be added; "
        "add it in the frame it is created");
    return false;
  }
  // Walking up the parents also catches a sequence being added to one of its own descendants.
  for (const TweenCore* t = this; t; t = t->parent) {
    if (t == tween.get()) {
      Debug::LogError("Sequence: a sequence cannot contain itself");
      return false;
    }
  }
  if (tween->FullDuration() < 0) {
    Debug::LogWarning("Sequence: a tween that loops forever plays a single loop inside a sequence; loop the sequence instead");
    tween->loops = 1;
  }
  at = std::max<int64_t>(at, 0);
  Item item;
  // The delay becomes part of the timeline position, and delayLeft is cleared so it is not waited
  // out twice. Inserted at 2 s with a 0.5 s delay and 1 s of length, a child starts at 2.5 s and
  // the sequence lasts at least 3.5 s.
  item.start = at + tween->delay;
  item.length = tween->FullDuration();
  tween->delayLeft = 0;
  tween->parent = this;
  item.tween = std::move(tween);
  duration = std::max(duration, item.start + item.length);
  // Keeps the position before the delay, so a joined tween does not inherit its neighbour's delay.
  lastInsertAt_ = at;
  items_.push_back(std::move(item));
  return true;
}

bool SequenceCore::InsertCallback(int64_t at, std::function<void()> callback) {
  if (!CanBuild("AppendCallback/InsertCallback")) return false;
  // An empty callback is accepted but adds no item and does not lengthen the timeline.
  if (!callback) return true;
  Item item;
  item.start = std::max<int64_t>(at, 0);
  item.callback = std::move(callback);
  duration = std::max(duration, item.start);
  items_.push_back(std::move(item));
  return true;
}

void SequenceCore::AddInterval(int64_t micros) {
  if (CanBuild("AppendInterval")) duration += std::max<int64_t>(micros, 0);
}

void SequenceCore::ShiftAll(int64_t micros) {
  if (!CanBuild("Prepend") || micros <= 0) return;
  for (Item& item : items_) item.start += micros;
  duration += micros;
  lastInsertAt_ = 0;
}

void SequenceCore::OnStart() {
  // Stable: items at the same time keep the order they were added in.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

int64_t SequenceCore::Mapped(LoopPosition p) const {
  int64_t local = PlayedPosition(p);
  if (duration <= 0 || (ease == Ease::Linear && !customEase)) return local;
  float eased = EaseAt(static_cast<float>(static_cast<double>(local) / static_cast<double>(duration)));
  int64_t mapped = std::llround(static_cast<double>(eased) * static_cast<double>(duration));
  // An ease that overshoots holds the playhead at the end of the loop instead of leaving it.
  return std::clamp<int64_t>(mapped, 0, duration);
}

bool SequenceCore::Seek(int64_t to, int64_t increments, bool fireCallbacks) {
  int64_t full = FullDuration();
  to = std::max<int64_t>(to, 0);
  if (full >= 0) to = std::min(to, full);
  bool first = !rendered;
  if (!first && to == elapsed && increments == lastIncrements) return false;
  // True only for the seek that arrives at the end, so a later seek that stays there does not
  // report completion again.
  bool reached = full >= 0 && to == full && (first || elapsed < full);
  int64_t previous = elapsed;
  LoopPosition from = first ? LoopPosition{0, 0} : Split(previous);
  LoopPosition dest = Split(to);
  elapsed = to;
  rendered = true;
  lastIncrements = increments;

  if (!fireCallbacks) {
    // A jump (Complete, a parent's rewind): only where the children end up matters.
    if (!Sweep(Mapped(from), Mapped(dest), first, ChildIncrements(dest.loop, increments), false)) return false;
    return reached;
  }

  int64_t step = to >= previous || first ? 1 : -1;
  int64_t loop = from.loop;
  LoopPosition cur = from;
  bool inclusive = first;
  // One pass per loop touched. With 1 s Restart loops, a step from 0.9 s to 1.2 s sweeps 0.9 to
  // 1.0, rewinds silently to 0, then sweeps 0 to 0.2.
  for (;;) {
    LoopPosition end = loop == dest.loop ? dest : LoopPosition{loop, step > 0 ? duration : 0};
    if (!Sweep(Mapped(cur), Mapped(end), inclusive, ChildIncrements(loop, increments), true)) return false;
    if (loop == dest.loop) break;
    loop += step;
    LoopPosition entry{loop, step > 0 ? 0 : duration};
    if (loopType == LoopType::Yoyo) {
      // The turn is the same point in time: what sits on it has just fired.
      inclusive = false;
    } else {
      if (!Sweep(Mapped(end), Mapped(entry), false, ChildIncrements(loop, increments), false)) return false;
      // The rewind fired nothing, so the next sweep must include its own starting point or a
      // callback at 0 would be lost.
      inclusive = true;
    }
    cur = entry;
  }
  if (onUpdate) onUpdate();
  return reached;
}

bool SequenceCore::Sweep(int64_t from, int64_t to, bool inclusive, int64_t childIncrements, bool fireCallbacks) {
  if (to >= from) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (!Visit(items_[i], from, to, inclusive, childIncrements, fireCallbacks)) return false;
  } else {
    // Going backwards, the earliest item is visited last, so where children write the same
    // property its value is the one left standing.
    for (size_t i = items_.size(); i-- > 0;)
      if (!Visit(items_[i], from, to, inclusive, childIncrements, fireCallbacks)) return false;
  }
  return true;
}

bool SequenceCore::Visit(Item& item, int64_t from, int64_t to, bool inclusive, int64_t childIncrements,
                         bool fireCallbacks) {
  if (item.callback) {
    if (!fireCallbacks) return true;
    int64_t at = item.start;
    // The starting point is normally left out: sweeps from 1 to 2 and from 2 to 3 fire a callback
    // at 2 once.
    bool passed = to >= from ? (at <= to && (inclusive ? at >= from : at > from))
                             : (at >= to && (inclusive ? at <= from : at < from));
    if (!passed) return true;
    item.callback();
    return !Halted();
  }

  TweenCore& child = *item.tween;
  // A dead child is skipped and the rest of the timeline plays on.
  if (child.killed) return true;
  if (!child.LinkAlive()) {
    child.Kill();
    return true;
  }
  bool reached;
  if (item.length == 0) {
    // An instant tween has no span to cross: like a callback, it runs each time it is passed
    // forwards (a rewind leaves the value it set).
    bool passed = to >= from && item.start <= to && (inclusive ? item.start >= from : item.start > from);
    if (!passed) return true;
    if (!child.started) child.Begin();
    // Seek can return early when the position has not changed, and here it is 0 every time;
    // clearing the flag makes it count as a first render.
    child.rendered = false;
    reached = child.Seek(0, childIncrements, fireCallbacks);
  } else {
    if (!child.started) {
      // A child ahead of the playhead stays unstarted, so its start values are captured on
      // arrival.
      if (to < item.start) return true;
      child.Begin();
    }
    // A frame that jumps past the child's span still lands it exactly on its end.
    int64_t local = std::clamp<int64_t>(to - item.start, 0, item.length);
    if (child.rendered && local == child.elapsed && childIncrements == child.lastIncrements) return true;
    reached = child.Seek(local, childIncrements, fireCallbacks);
  }
  if (reached && fireCallbacks && child.onComplete && !Halted()) {
    // A copy: a nested tween completes again on every loop of its sequence.
    std::function<void()> fn = child.onComplete;
    fn();
  }
  return !Halted();
}

void SequenceCore::Kill() {
  TweenCore::Kill();
  for (Item& item : items_)
    if (item.tween) item.tween->Kill();
}

void SequenceCore::Release() {
  TweenCore::Release();
  for (Item& item : items_)
    if (item.tween) item.tween->Release();
  items_.clear();
}

int64_t SequenceCore::QuietMicros() const {
  const int64_t own = TweenCore::QuietMicros();
  if (own != 0 || !started) return own;
  if (loopType == LoopType::Yoyo || customEase || ease != Ease::Linear || duration <= 0) return 0;
  const int64_t at = Split(elapsed).position;
  // The loop's end restarts the children or finishes the sequence.
  int64_t quiet = duration - at;
  for (const Item& item : items_) {
    // A callback right at the playhead may not have fired yet.
    if (item.start > at || (!item.tween && item.start == at)) {
      // At 1 s, with the next child at 1.5 s and the loop ending at 4 s, the result is 0.5 s.
      quiet = std::min(quiet, item.start - at);
    } else if (item.tween && at < item.start + item.length) {
      return 0;  // its span is being crossed
    }
  }
  return quiet;
}

}  // namespace Quorrel::Platform
