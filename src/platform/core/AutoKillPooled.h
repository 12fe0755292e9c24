#pragma once
// AutoKillPooled: gives a short-lived pooled object (an effect, a one-shot sound) back to its
// pool once it has been active for Delay seconds of game time. Each activation starts the
// count again. An object whose pool no longer exists is destroyed instead, since nothing would
// ever take it back.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class PooledObject;

class AutoKillPooled : public Component {
 public:
  AutoKillPooled() = default;

  float Delay = 0;  // seconds, authored

  float elapsed() const { return accTime; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Ref<PooledObject> pooledObject;  // found at creation
  float accTime = 0;               // game time since the last activation
};

}  // namespace Quorrel::Platform
