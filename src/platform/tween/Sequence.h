#pragma once
// Sequence: tweens and callbacks laid out on one timeline and played as one tween.
//
//   Sequence::Create()
//       .Append(Tween::Scale(t, 1.2f, 0.1f))
//       .Join(Tween::Fade(sprite, 1, 0.1f))
//       .AppendInterval(0.3f)
//       .AppendCallback([this] { Pop(); })
//       .SetLink(*this);
//
// Build it in the frame it is made; it starts on that frame like any tween. Tweens added to it
// stop running on their own and start (capture their start values) when the playhead reaches
// them; a nested tween's delay shifts it on the timeline. Callbacks fire each time the playhead
// passes them, on every loop. A sequence has no target: SetLink it to the component whose
// callbacks it runs. Its own ease (Linear by default) warps the whole timeline.
#include <functional>

#include "platform/tween/Tween.h"

namespace Quorrel::Platform {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;  // empty; use Create
  static Sequence Create();

  // At the current end.
  Sequence& Append(const Tween& tween);
  // At the start of the tween added last (by Append, Join, Insert or Prepend).
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  // At the front, pushing everything else back by its length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // The Tween settings, returning the sequence for chaining.
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetEase(EaseFunction ease) { Tween::SetEase(std::move(ease)); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
  Sequence& OnUpdate(std::function<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
  Sequence& SetTarget(const Object& target) { Tween::SetTarget(target); return *this; }
  Sequence& SetLink(const Object& owner) { Tween::SetLink(owner); return *this; }
  Sequence& SetUpdate(bool ignoreTimeScale) { Tween::SetUpdate(ignoreTimeScale); return *this; }

 private:
  SequenceCore* core() const;
};

}  // namespace Quorrel::Platform
