/*
 * Plays a controller's states by writing resting value and curve value, combined, to the transform
 * and tint. LateUpdate feeds Advance, which takes at most one trigger, fires the events the step
 * passes, samples the clip and, at the end of a one-shot clip, reports it and enters the follow-up
 * state. A property marked in driven_ has its resting value in rest_; Enter saves it and Release
 * writes it back and clears the mark. Callbacks may change the state or destroy the animator, so
 * Advance checks for both after calling out.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {
using P = AnimatedProperty;
constexpr int Index(P p) { return static_cast<int>(p); }
// This test and IsColor rely on the colour channels coming last in AnimatedProperty: a property
// added after ColorR would be handled as a colour.
bool Multiplies(int prop) {
  return prop == Index(P::ScaleX) || prop == Index(P::ScaleY) || prop >= Index(P::ColorR);
}
bool IsColor(int prop) { return prop >= Index(P::ColorR); }
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (controller == controller_) return;
  // The old pose is put back before the new controller's default state saves resting values, or it
  // would save animated ones. state_ must go too, since it points into the old controller's
  // states.
  RestoreAll();
  controller_ = std::move(controller);
  state_ = nullptr;
  current_.clear();
  triggers_.clear();
  if (controller_ && isActiveAndEnabled()) Enter(controller_->defaultState, 0);
}

bool Animator::SetController(std::string_view path) {
  auto c = AnimatorControllers::Find(path);
  if (!c) return false;
  SetController(std::move(c));
  return true;
}

void Animator::SetColorTarget(std::function<Color()> get, std::function<void(Color)> set) {
  bool had[kProps];
  // Release clears driven_, so the driven channels are noted first. They must be released while
  // the old getter and setter are still in place, so that the old target gets its resting tint
  // back; the resting values are then read afresh from the new target.
  for (int p = 0; p < kProps; ++p) had[p] = driven_[p] && IsColor(p);
  for (int p = 0; p < kProps; ++p)
    if (had[p]) Release(p);
  getColor_ = std::move(get);
  setColor_ = std::move(set);
  for (int p = 0; p < kProps; ++p)
    if (had[p]) {
      rest_[p] = Read(p);
      driven_[p] = true;
    }
}

void Animator::SetTrigger(std::string_view trigger) {
  const bool consumable = state_ && controller_ && isActiveAndEnabled();
  // With nothing else pending, a trigger with a transition from here is taken at once: no need
  // to list it first (every falling bubble's picture goes this way).
  if (consumable && triggers_.empty())
    if (const auto* t = controller_->FindTransition(current_, trigger)) {
      Enter(t->to, 0);
      return;
    }
  // A trigger is listed once however often it is set. One set while the animator is inactive only
  // waits here, and OnEnable clears the list.
  if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
  if (consumable) ConsumeTrigger();
}

void Animator::ResetTrigger(std::string_view trigger) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), trigger), triggers_.end());
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_) {
    Debug::LogWarning("Animator on '" + name() + "': Play(\"" + std::string(state) + "\") without a controller");
    return;
  }
  const AnimatorController::State* s = controller_->FindState(state);
  if (!s) {
    Debug::LogWarning("Animator on '" + name() + "': controller '" + controller_->name + "' has no state '" +
                      std::string(state) + "'");
    return;
  }
  // A normalized time of 0.25 in a 2 second clip starts at 0.5 s. Starting at 1 shows the last
  // pose, and a one-shot clip still finishes on the next positive step.
  float length = s->clip ? s->clip->length : 0;
  Enter(std::string(state), std::clamp(normalizedTime, 0.0f, 1.0f) * length);
}

bool Animator::IsPlaying() const {
  const AnimationClip* c = clip();
  return c && (c->loop || !finished_);
}

float Animator::normalizedTime() const {
  const AnimationClip* c = clip();
  return c && c->length > 0 ? time_ / c->length : 1.0f;
}

void Animator::OnEnable() {
  triggers_.clear();
  if (controller_) Enter(controller_->defaultState, 0);
}

void Animator::OnDisable() {
  RestoreAll();
  state_ = nullptr;
  current_.clear();
}

void Animator::LateUpdate() {
  Advance(Time::deltaTime() * speed);
  // A clip still playing changes the picture on later frames.
  if (clip() && !finished_) Engine::Get().KeepAwake();
}

void Animator::Enter(const std::string& state, float time) {
  const AnimatorController::State* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    if (controller_)
      Debug::LogWarning("Animator on '" + name() + "': controller '" + controller_->name + "' has no state '" + state + "'");
    return;
  }
  std::array<bool, kProps> next{};
  if (s->clip)
    for (const auto& track : s->clip->tracks) next[Index(track.property)] = true;
  // A property driven by both the old and the new clip keeps its first resting value, so poses do
  // not build up. With a resting scale of 2 shown at 3 by a curve value of 1.5, a new scale clip
  // starting at 1 shows 2, not 3.
  for (int p = 0; p < kProps; ++p) {
    if (driven_[p] && !next[p]) Release(p);
    if (!driven_[p] && next[p]) {
      rest_[p] = Read(p);
      driven_[p] = true;
    }
  }
  state_ = s;
  current_ = state;
  time_ = time;
  finished_ = false;
  // Sampling at once shows the new state's first pose without waiting for the next Advance.
  Sample();
}

bool Animator::ConsumeTrigger() {
  if (!controller_) return false;
  // The oldest trigger with a transition from here wins; those without one stay listed for a later
  // state.
  for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
    if (const auto* t = controller_->FindTransition(current_, *it)) {
      std::string to = t->to;
      triggers_.erase(it);
      Enter(to, 0);
      return true;
    }
  }
  return false;
}

void Animator::Advance(float seconds) {
  if (!controller_ || !state_) return;
  ConsumeTrigger();
  const AnimationClip* c = clip();
  if (!c || finished_ || !(seconds > 0)) return;
  // The callbacks below can destroy this animator, so self has to be tested before any member is
  // touched again.
  Ref<Animator> self(this);
  const float length = c->length;
  float from = time_, to = time_ + seconds;
  if (c->loop && length > 0) {
    // Making from equal to to leaves an empty range, so a step this large fires no events. With a
    // length of 0.5, a step of more than 32 s comes here.
    if (seconds > 64 * length) from = to = std::fmod(to, length);  // a huge step: skip whole cycles
    // With length 1, time 0.8 and a step of 0.5, events in [0.8, 1) fire, then those in [0, 0.3),
    // and the time becomes 0.3. The half-open ranges keep an event on a boundary between steps
    // from firing twice.
    while (to >= length) {
      FireEvents(from, length, false);
      if (!self || clip() != c) return;
      to -= length;
      from = 0;
    }
    FireEvents(from, to, false);
    if (!self || clip() != c) return;
    time_ = to;
    Sample();
    return;
  }
  if (to < length) {
    FireEvents(from, to, false);
    if (!self || clip() != c) return;
    time_ = to;
    Sample();
    return;
  }
  // The final pose is written before the last events and the finished callback, so both see it. A
  // looping clip of zero length also ends here, as it has no cycle to wrap.
  time_ = length;
  Sample();
  FireEvents(from, length, true);
  if (!self || clip() != c) return;
  finished_ = true;
  // The callback may change current_, so it gets a copy of the name. If it moves the animator to
  // another state, the follow-up below is not entered.
  std::string finishedState = current_;
  if (onFinished_) onFinished_(finishedState);
  if (!self || current_ != finishedState || !state_) return;
  if (!state_->next.empty()) Enter(state_->next, 0);
}

void Animator::FireEvents(float from, float to, bool includeEnd) {
  const AnimationClip* c = clip();
  if (!c || c->events.empty() || !onEvent_) return;
  Ref<Animator> self(this);
  // The names are copied out first because a callback may replace the controller and free the clip
  // with its events. The remaining names still go out after a state change.
  std::vector<std::string> due;
  for (const auto& e : c->events)
    if (e.time >= from && (e.time < to || (includeEnd && e.time <= to))) due.push_back(e.name);
  for (const std::string& name : due) {
    onEvent_(name);
    if (!self) return;
  }
}

void Animator::Sample() {
  const AnimationClip* c = clip();
  if (!c) return;
  for (const auto& track : c->tracks) {
    int p = Index(track.property);
    float v = track.curve.Evaluate(time_);
    // Each sample starts from the resting value, never from the last written one: a resting scale
    // of 2 at curve value 1.5 gives 3, a resting rotation of 10 at curve value 5 gives 15.
    Write(p, Multiplies(p) ? rest_[p] * v : rest_[p] + v);
  }
}

void Animator::Release(int prop) {
  if (!driven_[prop]) return;
  Write(prop, rest_[prop]);
  driven_[prop] = false;
}

void Animator::RestoreAll() {
  for (int p = 0; p < kProps; ++p) Release(p);
}

float Animator::Read(int prop) {
  Transform& t = transform();
  if (!IsColor(prop)) {
    switch (static_cast<P>(prop)) {
      case P::ScaleX: return t.localScale().x;
      case P::ScaleY: return t.localScale().y;
      case P::PositionX: return t.localPosition().x;
      case P::PositionY: return t.localPosition().y;
      default: return t.localRotation();
    }
  }
  // With neither a getter nor a sprite the tint reads as white, and Write then drops the value.
  Color c = Color::White();
  if (getColor_) {
    c = getColor_();
  } else {
    if (!sprite_) sprite_ = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* s = sprite_.Get()) c = s->color();
  }
  switch (static_cast<P>(prop)) {
    case P::ColorR: return c.r;
    case P::ColorG: return c.g;
    case P::ColorB: return c.b;
    default: return c.a;
  }
}

void Animator::Write(int prop, float value) {
  if (!IsAlive()) return;
  Transform& t = transform();
  if (!IsColor(prop)) {
    // One component is replaced in the current vector, so axes the clip leaves alone keep whatever
    // other code has set.
    Vector3 s = t.localScale();
    Vector3 pos = t.localPosition();
    switch (static_cast<P>(prop)) {
      case P::ScaleX: t.SetLocalScale({value, s.y, s.z}); break;
      case P::ScaleY: t.SetLocalScale({s.x, value, s.z}); break;
      case P::PositionX: t.SetLocalPosition({value, pos.y, pos.z}); break;
      case P::PositionY: t.SetLocalPosition({pos.x, value, pos.z}); break;
      default: t.SetLocalRotation(value); break;
    }
    return;
  }
  Color c;
  if (getColor_) {
    c = getColor_();
  } else {
    if (!sprite_) sprite_ = GetComponent<SpriteRenderer>();
    if (!sprite_) return;
    c = sprite_->color();
  }
  switch (static_cast<P>(prop)) {
    case P::ColorR: c.r = value; break;
    case P::ColorG: c.g = value; break;
    case P::ColorB: c.b = value; break;
    default: c.a = value; break;
  }
  if (setColor_)
    setColor_(c);
  else if (SpriteRenderer* s = sprite_.Get())
    s->SetColor(c);
}

}  // namespace Quorrel::Platform
