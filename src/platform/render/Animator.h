#pragma once
// Animator: plays the states of an AnimatorController on its object — the transform's local
// scale, position and rotation and the tint of the object's SpriteRenderer (or another colour
// target). Triggers stay set until a transition takes them; each call takes at most one.
// Time runs on scaled game time × speed, advanced after the frame's updates and tweens.
//
// The resting pose is what the object looked like when a state first took over a property;
// states that leave a property alone give it back its resting value. Deactivating the object
// restores the resting pose, and activating it starts again in the default state.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimatorController.h"

namespace Quorrel::Platform {

class SpriteRenderer;

class Animator : public Component {
 public:
  float speed = 1.0f;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  // By registered path; false (and no change) when none is registered there.
  bool SetController(std::string_view path);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Replaces the default colour target (the SpriteRenderer on this object).
  void SetColorTarget(std::function<Color()> get, std::function<void(Color)> set);

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  // Jumps to the state now; unknown names are refused with a log line.
  void Play(std::string_view state, float normalizedTime = 0);

  const std::string& GetCurrentState() const { return current_; }
  bool IsInState(std::string_view state) const { return current_ == state; }
  // True while the current state's clip runs (always for a looping clip).
  bool IsPlaying() const;
  float normalizedTime() const;

  void OnStateFinished(std::function<void(const std::string& state)> callback) { onFinished_ = std::move(callback); }
  void OnEvent(std::function<void(const std::string& event)> callback) { onEvent_ = std::move(callback); }

  // Moves the current state on by `seconds` of clip time.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  static constexpr int kProps = static_cast<int>(AnimatedProperty::Count);
  void Enter(const std::string& state, float time);
  bool ConsumeTrigger();
  void Sample();
  void FireEvents(float from, float to, bool includeEnd);
  void Release(int prop);
  float Read(int prop);
  void Write(int prop, float value);
  void RestoreAll();
  const AnimationClip* clip() const { return state_ ? state_->clip.get() : nullptr; }

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorController::State* state_ = nullptr;
  std::string current_;
  float time_ = 0;
  bool finished_ = false;
  std::vector<std::string> triggers_;
  std::array<float, kProps> rest_{};
  std::array<bool, kProps> driven_{};
  Ref<SpriteRenderer> sprite_;
  std::function<Color()> getColor_;
  std::function<void(Color)> setColor_;
  std::function<void(const std::string&)> onFinished_;
  std::function<void(const std::string&)> onEvent_;
};

}  // namespace Quorrel::Platform
