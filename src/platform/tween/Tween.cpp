/*
 * Creates tweens and lets callers configure and control them through light handles. Each factory
 * wraps its target in a core and passes it to Start, which sets the length, ties the core to the
 * target and hands it to the engine's tween manager. Handles share the core, so a change through
 * one copy shows in the others. Delay, relative mode and loops can be set only before the tween
 * starts or joins a sequence; the other settings are accepted until it is killed.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/BlendableMoveTween.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace Quorrel::Platform {

namespace {

template <class T>
std::shared_ptr<TweenCore> Value(std::function<T()> getter, std::function<void(T)> setter, T to) {
  return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to);
}

}  // namespace

// ---- settings

bool Tween::BeforeStart(const char* what) const {
  // An empty or killed handle is refused silently; the warning below is for live tweens whose
  // timing is already fixed.
  if (!core_ || core_->killed) return false;
  if (!core_->started && !core_->parent) return true;
  Debug::LogWarning(std::string("Tween.") + what +
                    (core_->parent ? " is ignored on a tween inside a sequence; set it before adding the tween"
                                   : " is ignored once the tween has started; set it in the frame it is made"));
  return false;
}

Tween& Tween::SetEase(Ease ease) {
  if (core_ && !core_->killed) {
    core_->ease = ease;
    // Dropping the custom function keeps an earlier one from lingering beside the named ease.
    core_->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  // An empty function removes the custom ease and leaves the named one as it was.
  if (core_ && !core_->killed) core_->customEase = std::move(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Both fields are set because a sequence reads delay to place the tween and clears delayLeft.
  // Negative seconds count as no delay.
  if (BeforeStart("SetDelay")) core_->delay = core_->delayLeft = std::max<int64_t>(SecondsToMicros(seconds), 0);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (BeforeStart("SetRelative")) core_->relative = relative;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (BeforeStart("SetLoops")) {
    // Any negative count is stored as -1, meaning endless, and 0 becomes a single loop.
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_ && !core_->killed) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_ && !core_->killed) core_->onUpdate = std::move(callback);
  return *this;
}

// The holder is the object whose scene's pause holds the tween.
Tween& Tween::SetTarget(const Object& target) {
  // This sets the link and holder as well as the target ids, so calling it after SetLink replaces
  // the owner chosen there.
  if (core_ && !core_->killed) {
    core_->targetId = target.InstanceId();
    GameObject* holder = target.OwningObject();
    // A component's tweens are also its object's.
    core_->targetOwnerId = holder && holder != &target ? holder->InstanceId() : 0;
    core_->link = target.LifetimeToken();
    core_->holder = holder;
  }
  return *this;
}

Tween& Tween::SetLink(const Object& owner) {
  // Changes only whose lifetime and scene the tween follows; the target ids stay as they were.
  if (core_ && !core_->killed) {
    core_->link = owner.LifetimeToken();
    core_->holder = owner.OwningObject();
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (core_ && !core_->killed) core_->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

// ---- control and state

void Tween::Kill(bool complete) {
  if (!core_) return;
  std::shared_ptr<TweenCore> keep = core_;  // a callback may reassign this handle
  // Completion has to come before the kill, while the core is still live.
  if (complete) keep->CompleteNow();
  // Asked from inside its own callback, the completion runs when that callback returns.
  if (!keep->completeRequested) keep->Kill();
}

void Tween::Complete() {
  if (!core_) return;
  // The local copy keeps the core alive if a callback reassigns or clears this handle.
  std::shared_ptr<TweenCore> keep = core_;
  keep->CompleteNow();
}

void Tween::Pause() {
  if (core_) core_->playing = false;
}

void Tween::Play() {
  if (core_) core_->playing = true;
}

// The link is checked too, so a tween whose owner is gone reads as inactive even before it is
// marked killed.
bool Tween::IsActive() const { return core_ && !core_->killed && core_->LinkAlive(); }

bool Tween::IsPlaying() const { return IsActive() && core_->playing; }

bool Tween::IsComplete() const { return core_ && core_->completed; }

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  // The length of one loop, without the delay.
  if (!includeLoops) return MicrosToSeconds(core_->duration);
  int64_t full = core_->FullDuration();
  // A negative full length marks an endless tween, reported here as infinity.
  return full < 0 ? std::numeric_limits<float>::infinity() : MicrosToSeconds(full);
}

// ---- factories

Tween Tween::Start(std::shared_ptr<TweenCore> core, float seconds, const Object* target) {
  // Negative seconds become an instant tween. The length and target are in place before the
  // manager receives the core.
  core->duration = std::max<int64_t>(SecondsToMicros(seconds), 0);
  // The handle takes its own share of the core, which is why the pointer can be moved away below.
  Tween tween(core);
  if (target) tween.SetTarget(*target);
  Engine::Get().tweens().Add(std::move(core));
  return tween;
}

Tween Tween::Move(Transform& target, Vector3 to, float seconds) {
  // The closures hold this raw pointer, which does not keep the transform alive; passing the
  // target to Start is what ties the tween to its lifetime.
  Transform* t = &target;
  return Start(Value<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to), seconds,
               &target);
}

Tween Tween::MoveX(Transform& target, float to, float seconds) {
  Transform* t = &target;
  // Reads the position afresh on each write and replaces one axis, so MoveX and MoveY can run on
  // the same transform without undoing each other.
  auto set = [t](float x) {
    Vector3 p = t->position();
    p.x = x;
    t->SetPosition(p);
  };
  return Start(Value<float>([t] { return t->position().x; }, set, to), seconds, &target);
}

Tween Tween::MoveY(Transform& target, float to, float seconds) {
  Transform* t = &target;
  auto set = [t](float y) {
    Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
  };
  return Start(Value<float>([t] { return t->position().y; }, set, to), seconds, &target);
}

Tween Tween::LocalMove(Transform& target, Vector3 to, float seconds) {
  Transform* t = &target;
  return Start(Value<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to),
               seconds, &target);
}

Tween Tween::LocalMoveX(Transform& target, float to, float seconds) {
  Transform* t = &target;
  // As in MoveX, the other axes are read back each time, here in local space.
  auto set = [t](float x) {
    Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
  };
  return Start(Value<float>([t] { return t->localPosition().x; }, set, to), seconds, &target);
}

Tween Tween::LocalMoveY(Transform& target, float to, float seconds) {
  Transform* t = &target;
  auto set = [t](float y) {
    Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
  };
  return Start(Value<float>([t] { return t->localPosition().y; }, set, to), seconds, &target);
}

Tween Tween::Scale(Transform& target, Vector3 to, float seconds) {
  Transform* t = &target;
  return Start(Value<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to),
               seconds, &target);
}

// The one factor goes to all three axes, z included.
Tween Tween::Scale(Transform& target, float to, float seconds) { return Scale(target, Vector3{to, to, to}, seconds); }

Tween Tween::Rotate(Transform& target, float zDegrees, float seconds) {
  Transform* t = &target;
  return Start(Value<float>([t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); }, zDegrees),
               seconds, &target);
}

Tween Tween::Path(Transform& target, std::vector<Vector3> waypoints, float seconds, PathType type) {
  // The last argument picks world space; LocalPath passes true to read and write the local
  // position instead.
  return Start(std::make_shared<PathTween>(target, std::move(waypoints), type, false), seconds, &target);
}

Tween Tween::LocalPath(Transform& target, std::vector<Vector3> waypoints, float seconds, PathType type) {
  return Start(std::make_shared<PathTween>(target, std::move(waypoints), type, true), seconds, &target);
}

Tween Tween::Jump(Transform& target, Vector3 endValue, float jumpPower, int numJumps, float seconds) {
  return Start(std::make_shared<JumpTween>(target, endValue, jumpPower, numJumps), seconds, &target);
}

Tween Tween::BlendableMoveBy(Transform& target, Vector3 by, float seconds) {
  return Start(std::make_shared<BlendableMoveTween>(target, by), seconds, &target);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds) {
  // With no target there is no link either, so a caller whose closures use an object should add
  // SetLink or SetTarget.
  return Start(Value<float>(std::move(getter), std::move(setter), to), seconds, nullptr);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float seconds) {
  return Start(Value<Vector3>(std::move(getter), std::move(setter), to), seconds, nullptr);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float seconds) {
  return Start(Value<Color>(std::move(getter), std::move(setter), to), seconds, nullptr);
}

int Tween::KillTweensOf(const Object& target, bool complete) {
  // Current can be null, and then there is nothing to kill and the count is 0.
  Engine* engine = Engine::Current();
  return engine ? engine->tweens().KillTweensOf(target.InstanceId(), complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
  Engine* engine = Engine::Current();
  return engine && engine->tweens().IsTweening(target.InstanceId());
}

}  // namespace Quorrel::Platform
