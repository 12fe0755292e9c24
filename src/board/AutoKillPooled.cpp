#include "board/AutoKillPooled.h"

#include "board/PooledObject.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/time/Engine.h"

namespace Quorrel {

void AutoKillPooled::Awake() { pooledObject = GetComponent<PooledObject>(); }

void AutoKillPooled::OnEnable() { accTime = 0; }

void AutoKillPooled::Update() {
  accTime += Platform::Time::deltaTime();
  if (accTime < Delay) {
    Platform::Engine::Get().WakeAfter(Delay - accTime);
    return;
  }
  // A PooledObject added after this component woke is still honoured.
  if (!pooledObject) pooledObject = GetComponent<PooledObject>();
  if (PooledObject* pooled = pooledObject.Get(); pooled && pooled->ReturnToPool()) return;
  Platform::Destroy(gameObject());
}

}  // namespace Quorrel
