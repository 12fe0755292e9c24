/*
 * Handles the part of a component's life that starts from the component itself: switching it on or
 * off, tearing it down, and starting or stopping its routines through the engine's scheduler.
 * SetEnabled and TearDownComponent share onEnableCalled_ with GameObject's activation code, which
 * keeps OnEnable and OnDisable in pairs.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // A component that is inactive or not yet awoken only stores the flag; activation reads it
  // later.
  if (!IsAlive() || !awoken_ || !gameObject_->activeInHierarchy()) return;
  if (value && !onEnableCalled_) {
    onEnableCalled_ = true;
    OnEnable();
  } else if (!value && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

bool Component::HeldByPause() const { return gameObject_ && gameObject_->pausedInHierarchy() && !RunsWhilePaused(); }

bool Component::isActiveAndEnabled() const {
  return IsAlive() && !destroyRequested_ && enabled_ && gameObject_->activeInHierarchy();
}

void Component::TearDownComponent() {
  if (!IsAlive()) return;
  if (onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
  StopAllCoroutines();
  if (awoken_) OnDestroy();
  // Comes last so that the component's own hooks still find it alive.
  MarkDead();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Get().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }

void Component::StopAllCoroutines() {
  if (liveRoutines_ > 0) Engine::Get().routines().StopAll(*this);
}

}  // namespace Quorrel::Platform
