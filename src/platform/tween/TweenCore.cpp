/*
 * Turns elapsed microseconds into a rendered value and decides when a tween ends. Advance uses up
 * the delay, begins the tween and hands the new playhead to Seek, which clamps it, splits it into
 * loop and position and calls Apply. Flags are read again after Seek, because the setters and
 * callbacks it runs may kill or complete this very tween.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <climits>

#include "platform/device/DebugLog.h"
#include "platform/tween/SequenceCore.h"

namespace Quorrel::Platform {

bool TweenCore::Halted() const {
  for (const TweenCore* t = this; t; t = t->parent)
    if (t->killed || t->completeRequested) return true;
  return false;
}

int64_t TweenCore::FullDuration() const {
  if (duration <= 0) return 0;
  if (loops < 0) return -1;
  return duration * std::max(loops, 1);
}

// An even Yoyo ends where it began and so nets 0 runs: 4 loops give 0, 3 give 1.
int64_t TweenCore::NetRuns() const {
  if (loops < 0) return 1;
  switch (loopType) {
    case LoopType::Restart: return 1;
    case LoopType::Yoyo: return std::max(loops, 1) % 2;
    case LoopType::Incremental: return std::max(loops, 1);
  }
  return 1;
}

// With duration 500000 and 3 loops, 700000 splits into loop 1 at 200000, while 1500000 gives loop
// 2 at 500000 rather than loop 3 at 0.
TweenCore::LoopPosition TweenCore::Split(int64_t at) const {
  if (duration <= 0) return {0, 0};
  int64_t full = FullDuration();
  // The very end belongs to the last loop, not to the start of one more.
  if (full >= 0 && at >= full) return {std::max(loops, 1) - 1, duration};
  return {at / duration, at % duration};
}

int64_t TweenCore::PlayedPosition(LoopPosition p) const {
  if (loopType == LoopType::Yoyo && p.loop % 2 == 1) return duration - p.position;
  return p.position;
}

void TweenCore::Begin() {
  started = true;
  OnStart();
}

bool TweenCore::Seek(int64_t to, int64_t increments, bool fireCallbacks) {
  int64_t full = FullDuration();
  to = std::max<int64_t>(to, 0);
  if (full >= 0) to = std::min(to, full);
  // Seeking to the end a second time returns false. A zero-length tween has elapsed equal to full
  // from the outset, so `rendered` is what lets its first Seek report the end.
  bool reached = full >= 0 && to == full && (!rendered || elapsed < full);
  elapsed = to;
  rendered = true;
  lastIncrements = increments;

  LoopPosition p = Split(to);
  float t = duration > 0 ? static_cast<float>(static_cast<double>(PlayedPosition(p)) / static_cast<double>(duration))
                         : 1.0f;
  Apply(EaseAt(t), OwnIncrements(p.loop) + increments * NetRuns());
  if (fireCallbacks && onUpdate) onUpdate();
  return reached;
}

int64_t TweenCore::QuietMicros() const {
  if (killed || completed || !playing) return kQuietForever;
  if (!started && delayLeft > 0) return delayLeft;
  return 0;
}

void TweenCore::Advance(int64_t deltaMicros) {
  if (killed) return;
  if (delayLeft > 0) {
    if (deltaMicros < delayLeft) {
      delayLeft -= deltaMicros;
      return;
    }
    // Time left over from the delay is played at once: a 16000 µs frame with 10000 left starts the
    // tween 6000 µs in.
    deltaMicros -= delayLeft;
    delayLeft = 0;
  }
  if (!started) Begin();
  busy = true;
  bool reached = Seek(elapsed + deltaMicros, 0, true);
  busy = false;
  if (killed) return;
  if (completeRequested) {
    completeRequested = false;
    CompleteNow();
    return;
  }
  if (reached) Finish();
}

void TweenCore::CompleteNow() {
  if (killed || completed) return;
  if (parent) {
    Debug::LogWarning("Tween: Complete on a tween inside a sequence is ignored; complete the sequence instead");
    return;
  }
  if (busy) {
    completeRequested = true;
    return;
  }
  if (!LinkAlive()) {
    Kill();
    return;
  }
  delayLeft = 0;
  if (!started) Begin();
  // A tween that loops forever completes at the end of the loop it is in.
  if (FullDuration() < 0) loops = static_cast<int>(std::min<int64_t>(elapsed / duration + 1, INT_MAX));
  busy = true;
  Seek(FullDuration(), 0, false);
  busy = false;
  completeRequested = false;
  if (killed) return;
  Finish();
}

void TweenCore::Finish() {
  // Both flags are set before the callback runs, so a Complete called from inside it returns at
  // once.
  completed = true;
  Kill();
  // Moved out first: the callback may replace this tween's callbacks through its handle.
  std::function<void()> fn = std::move(onComplete);
  if (fn) fn();
}

void TweenCore::Kill() { killed = true; }

void TweenCore::Release() {
  onComplete = nullptr;
  onUpdate = nullptr;
  customEase = nullptr;
}

}  // namespace Quorrel::Platform
