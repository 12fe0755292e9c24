#pragma once
// TweenCore: the shared state and playhead of one tween or sequence. Game code never sees it; it
// holds Tween and Sequence handles, and the TweenManager (or the owning sequence) drives it.
//
// Time is whole microseconds of scaled game time, so a 0.5 s tween stepped by thirty 1/60 s
// frames lands on its end value on the thirtieth frame. Killing and completing only set flags
// that the manager sweeps after its walk, so either is safe from inside any callback.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace Quorrel::Platform {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // odd loops play backwards
  Incremental,  // each loop continues from where the previous one ended
};

class GameObject;
class SequenceCore;

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings: written through the handle, read by the playhead.
  int64_t delay = 0;          // before the first loop only
  int64_t duration = 0;       // one loop
  int loops = 1;              // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  EaseFunction customEase;    // when set, replaces `ease`
  bool relative = false;      // the end value is an offset from the start value
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::shared_ptr<const Lifetime> link;  // the tween dies quietly once this reads dead
  Ref<GameObject> holder;      // the target's or link's object: a paused scene holds the tween
  uint64_t targetId = 0;       // instance id of the target, for Tween::KillTweensOf
  uint64_t targetOwnerId = 0;  // its game object's id when the target is a component

  // State.
  SequenceCore* parent = nullptr;  // set when appended; the sequence then drives this tween
  int64_t delayLeft = 0;
  int64_t elapsed = 0;             // playhead after the delay, over all loops
  int64_t lastIncrements = 0;      // the loop offset of the last render (Incremental loops)
  bool started = false;            // start values captured
  bool rendered = false;           // Seek has run at least once
  bool playing = true;
  bool killed = false;
  bool completed = false;
  bool busy = false;               // inside Advance or Complete: a nested Complete waits for it
  bool completeRequested = false;  // Complete was called while busy

  bool LinkAlive() const { return !link || link->alive; }
  // True once this tween or a sequence holding it was killed or asked to complete: a walk
  // through callbacks stops at once.
  bool Halted() const;
  // Over all loops, without the delay; -1 when it loops forever. Zero-length tweens end at once.
  int64_t FullDuration() const;
  // How many times the value changes by its full change over one whole run (Incremental parents
  // shift children by this much per loop).
  int64_t NetRuns() const;

  // Captures start values; called when the tween (or its sequence's playhead) reaches it.
  void Begin();
  // Moves the playhead to `to` (clamped to the run) and renders the value there. `increments`
  // is the loop offset handed down by an Incremental parent. Returns true when this move reached
  // the end; OnComplete is the caller's to fire.
  virtual bool Seek(int64_t to, int64_t increments, bool fireCallbacks);
  // One frame of a free-standing tween: delay, start, playhead, completion.
  void Advance(int64_t deltaMicros);
  // Jumps to the end value and runs OnComplete once, unless killed or dead.
  void CompleteNow();
  virtual void Kill();
  // Drops callbacks and accessors once swept, so handles captured in them cannot keep it alive.
  virtual void Release();
  // How long (µs of this tween's own clock) it will leave everything as it is: 0 when it changes
  // something on the next frame, kQuietForever when it never will (paused, over). Lets an idle
  // window sleep through delays and a sequence's intervals.
  static constexpr int64_t kQuietForever = INT64_MAX;
  virtual int64_t QuietMicros() const;

 protected:
  virtual void OnStart() {}
  // `eased` is the eased progress of the current loop; `increments` whole changes to add.
  virtual void Apply(float eased, int64_t increments) {}

  float EaseAt(float t) const { return customEase ? customEase(t) : Evaluate(ease, t); }
  struct LoopPosition {
    int64_t loop;
    int64_t position;  // within the loop, before any Yoyo mirroring
  };
  LoopPosition Split(int64_t at) const;
  // The position within the loop as played: mirrored on the odd loops of a Yoyo.
  int64_t PlayedPosition(LoopPosition p) const;
  int64_t OwnIncrements(int64_t loop) const { return loopType == LoopType::Incremental ? loop : 0; }

 private:
  void Finish();
};

}  // namespace Quorrel::Platform
