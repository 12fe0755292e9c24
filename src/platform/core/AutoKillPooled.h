#pragma once
// AutoKillPooled: gives a short-lived pooled object (an effect, a one-shot sound) back to its
// pool once it has been active for Delay seconds of game time. Each activation starts the
// wait again. An object whose pool no longer exists is destroyed instead, since nothing would
// ever take it back. Delay is read when the object activates: a template sets it in its builder
// (pooled objects are built inactive).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {

class PooledObject;

class AutoKillPooled : public Component {
 public:
  AutoKillPooled() = default;

  float Delay = 0;  // seconds, authored

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Stopped with the object's other routines when it is deactivated, so a new activation waits
  // the whole delay again.
  Routine returnAfter(float delay);

  Ref<PooledObject> pooledObject;  // found at creation
};

}  // namespace Quorrel::Platform
