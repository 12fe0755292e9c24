#include "platform/core/AutoKillPooled.h"

#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"

namespace Quorrel::Platform {

void AutoKillPooled::Awake() { pooledObject = GetComponent<PooledObject>(); }

void AutoKillPooled::OnEnable() { StartCoroutine(returnAfter(Delay)); }

Routine AutoKillPooled::returnAfter(float delay) {
  co_await WaitForSeconds{delay};
  // A PooledObject added after this component woke is still honoured.
  if (!pooledObject) pooledObject = GetComponent<PooledObject>();
  if (PooledObject* pooled = pooledObject.Get(); pooled && pooled->ReturnToPool()) co_return;
  Destroy(gameObject());
}

}  // namespace Quorrel::Platform
