#pragma once
// TweenManager: advances every free-standing tween once per frame, after routines, on scaled game
// time (tweens set to ignore the time scale get the unscaled frame time). Owned by the Engine.
//
// The walk never changes its list: tweens made during it join at its end (their first frame is
// the next one), and killed ones are flags swept after it. Tweens inside a sequence are driven by
// their sequence and leave this list.
#include <cstdint>
#include <memory>
#include <vector>

namespace Quorrel::Platform {

class TweenCore;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(int64_t scaledDeltaMicros);
  // Kills every tween without callbacks (scene teardown, shutdown). Safe from inside a callback.
  void KillAll();

  void Add(std::shared_ptr<TweenCore> tween);
  // Kills the free-standing tweens whose target is this object, or a component of it when it is
  // a game object; completes them first when asked. Returns how many it found.
  int KillTweensOf(uint64_t instanceId, bool complete);
  bool IsTweening(uint64_t instanceId) const;
  // Live free-standing tweens and sequences, including those waiting out a delay.
  int ActiveCount() const;
  // How long no tween will change anything, in scaled and in unscaled µs (for tweens that
  // ignore the time scale); 0 when one changes something on the next frame.
  struct Quiet {
    int64_t scaled = INT64_MAX, unscaled = INT64_MAX;
  };
  Quiet QuietFor() const;

 private:
  void Sweep();

  std::vector<std::shared_ptr<TweenCore>> active_;
  std::vector<std::shared_ptr<TweenCore>> joining_;  // made during the walk
  bool updating_ = false;
};

}  // namespace Quorrel::Platform
