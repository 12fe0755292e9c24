#pragma once
// Tween: a small copyable handle to one running tween, and the factories that make them.
//
//   Tween::Move(transform, {0, 3, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// A tween starts on the frame it is made (or after its delay) and captures its start value then;
// it advances on scaled game time and is killed automatically once it completes. Every tween
// made on a transform or component dies quietly, without callbacks, when that target is
// destroyed. A `To` tween has no target: give it one with SetLink when its getter, setter or
// callbacks touch an object. The default ease is OutQuad.
//
// A handle outliving its tween is harmless: IsActive() turns false and the setters do nothing.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/TweenCore.h"

namespace Quorrel::Platform {

class Transform;

// Components that Fade can drive: canvas groups (alpha) or anything with a colour.
template <class T>
concept AlphaTweenable = requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept ColorTweenable = requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};

class Tween {
 public:
  Tween() = default;  // empty: every call on it does nothing
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  bool operator==(const Tween& other) const { return core_ == other.core_; }

  // Settings, chainable. Delay, loops and relative are read when the tween starts: set them in
  // the frame it is made.
  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction ease);
  Tween& SetDelay(float seconds);
  Tween& SetRelative(bool relative = true);
  // loops -1 plays forever; the delay is not repeated.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // The object KillTweensOf finds this tween by; the tween also dies with it.
  Tween& SetTarget(const Object& target);
  // Ties the tween's life to an object without making it the target.
  Tween& SetLink(const Object& owner);
  // true: advance on unscaled time (menus shown while the game is paused).
  Tween& SetUpdate(bool ignoreTimeScale);

  // Stops at once without callbacks; with `complete`, jumps to the end and runs OnComplete first.
  void Kill(bool complete = false);
  // Jumps to the end value and runs OnComplete once. A tween that loops forever ends at the
  // end of its current loop. Inside a sequence, complete the sequence instead.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;    // neither killed nor completed, its target alive
  bool IsPlaying() const;   // active and not paused
  bool IsComplete() const;  // reached its end (or was completed)
  // Seconds, without the delay; infinity for a tween that loops forever.
  float Duration(bool includeLoops = true) const;

  // World position.
  static Tween Move(Transform& target, Vector3 to, float seconds);
  static Tween MoveX(Transform& target, float to, float seconds);
  static Tween MoveY(Transform& target, float to, float seconds);
  static Tween LocalMove(Transform& target, Vector3 to, float seconds);
  static Tween LocalMoveX(Transform& target, float to, float seconds);
  static Tween LocalMoveY(Transform& target, float to, float seconds);
  static Tween Scale(Transform& target, Vector3 to, float seconds);
  static Tween Scale(Transform& target, float to, float seconds);
  // Local z rotation in degrees; 360 turns once.
  static Tween Rotate(Transform& target, float zDegrees, float seconds);
  // Through the current world position and the waypoints, at constant speed.
  static Tween Path(Transform& target, std::vector<Vector3> waypoints, float seconds,
                    PathType type = PathType::CatmullRom);
  static Tween LocalPath(Transform& target, std::vector<Vector3> waypoints, float seconds,
                         PathType type = PathType::CatmullRom);
  static Tween Jump(Transform& target, Vector3 endValue, float jumpPower, int numJumps, float seconds);
  // Relative and additive: overlapping blendable moves (and any other motion) sum.
  static Tween BlendableMoveBy(Transform& target, Vector3 by, float seconds);

  // The alpha of a canvas group, sprite, image or text.
  template <class T>
  static Tween Fade(T& target, float alpha, float seconds);
  // The whole colour of a sprite, image or text.
  template <class T>
  static Tween ColorTo(T& target, Color to, float seconds);

  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float seconds);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float seconds);

  // Kills every free-standing tween (or sequence) targeting this object, or one of its
  // components when it is a game object. Returns how many there were.
  static int KillTweensOf(const Object& target, bool complete = false);
  static bool IsTweening(const Object& target);

 protected:
  friend class Sequence;
  // Registers a freshly made core with the engine's tween manager.
  static Tween Start(std::shared_ptr<TweenCore> core, float seconds, const Object* target);
  // Settings that only matter before the start; refused with a warning afterwards.
  bool BeforeStart(const char* what) const;

  std::shared_ptr<TweenCore> core_;
};

template <class T>
Tween Tween::Fade(T& target, float alpha, float seconds) {
  static_assert(std::is_base_of_v<Object, T>, "Tween::Fade takes a component");
  static_assert(AlphaTweenable<T> || ColorTweenable<T>,
                "Tween::Fade needs alpha()/SetAlpha(float) or color()/SetColor(Color) on the component");
  T* p = &target;  // read only while the target is alive: the tween dies with it
  if constexpr (AlphaTweenable<T>) {
    return To([p] { return static_cast<float>(p->alpha()); }, [p](float a) { p->SetAlpha(a); }, alpha, seconds)
        .SetTarget(target);
  } else {
    return To([p] { return static_cast<Color>(p->color()).a; },
              [p](float a) {
                Color c = p->color();
                c.a = a;
                p->SetColor(c);
              },
              alpha, seconds)
        .SetTarget(target);
  }
}

template <class T>
Tween Tween::ColorTo(T& target, Color to, float seconds) {
  static_assert(std::is_base_of_v<Object, T>, "Tween::ColorTo takes a component");
  static_assert(ColorTweenable<T>, "Tween::ColorTo needs color()/SetColor(Color) on the component");
  T* p = &target;
  return To([p] { return static_cast<Color>(p->color()); }, [p](Color c) { p->SetColor(c); }, to, seconds)
      .SetTarget(target);
}

}  // namespace Quorrel::Platform
