#pragma once
// ValueTween<T>: tweens any value reached through a getter and a setter (float, Vector3, Color).
// Every transform, fade and To tween is one of these; the link on the core keeps the accessors
// from running once their target is gone.
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace Quorrel::Platform {

namespace TweenValues {
inline float Sum(float a, float b) { return a + b; }
inline float Difference(float a, float b) { return a - b; }
inline float Scaled(float v, float k) { return v * k; }

inline Vector3 Sum(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Difference(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Scaled(Vector3 v, float k) { return v * k; }

inline Color Sum(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Difference(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scaled(Color v, float k) { return {v.r * k, v.g * k, v.b * k, v.a * k}; }
}  // namespace TweenValues

template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue)
      : getter_(std::move(getter)), setter_(std::move(setter)), target_(endValue) {}

  void Release() override {
    TweenCore::Release();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 protected:
  void OnStart() override {
    using namespace TweenValues;
    start_ = getter_ ? getter_() : T{};
    end_ = relative ? Sum(start_, target_) : target_;
    change_ = Difference(end_, start_);
  }

  void Apply(float eased, int64_t increments) override {
    using namespace TweenValues;
    if (!setter_) return;
    // The plain end points are set exactly, so a finished tween rests on its end value.
    if (increments == 0 && eased == 1.0f) {
      setter_(end_);
    } else if (increments == 0 && eased == 0.0f) {
      setter_(start_);
    } else {
      setter_(Sum(start_, Scaled(change_, static_cast<float>(increments) + eased)));
    }
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T target_;   // as given: absolute, or an offset when relative
  T start_{};  // captured in OnStart
  T end_{};
  T change_{};
};

}  // namespace Quorrel::Platform
