#include "platform/core/AutoKillPooled.h"

#include "platform/core/PooledObject.h"
#include "platform/core/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"

namespace Quorrel::Platform {

void AutoKillPooled::Awake() { pooledObject = GetComponent<Platform::PooledObject>(); }

void AutoKillPooled::OnEnable() { accTime = 0; }

void AutoKillPooled::Update() {
  accTime += Platform::Time::deltaTime();
  if (accTime < Delay) {
    Platform::Engine::Get().WakeAfter(Delay - accTime);
    return;
  }
  // A PooledObject added after this component woke is still honoured.
  if (!pooledObject) pooledObject = GetComponent<Platform::PooledObject>();
  if (Platform::PooledObject* pooled = pooledObject.Get(); pooled && pooled->ReturnToPool()) return;
  Platform::Destroy(gameObject());
}

}  // namespace Quorrel::Platform
