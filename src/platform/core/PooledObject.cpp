/*
 * Forwards an instance to its pool's ReturnObject after checking that the pool still lives.
 */
#include "platform/core/PooledObject.h"

#include "platform/core/GameObject.h"

namespace Quorrel::Platform {

bool PooledObject::ReturnToPool() {
  ObjectPool* pool = Pool.Get();
  if (!pool) return false;
  pool->ReturnObject(&gameObject());
  return true;
}

}  // namespace Quorrel::Platform
