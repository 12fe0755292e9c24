/*
 * Sends its object back to its pool, or reports false without one.
 */
#include "board/PooledObject.h"

#include "platform/core/GameObject.h"

namespace Quorrel {

bool PooledObject::ReturnToPool() {
  ObjectPool* pool = Pool.Get();
  if (!pool) return false;
  pool->ReturnObject(&gameObject());
  return true;
}

}  // namespace Quorrel
