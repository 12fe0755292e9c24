#pragma once
// PooledObject: marks an instance made by an ObjectPool and names the pool that takes it back.
#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class PooledObject : public Component {
 public:
  PooledObject() = default;

  Ref<ObjectPool> Pool;  // set by ObjectPool::CreateInstance

  // Gives this object back to its pool; false (and nothing done) when the pool is gone.
  bool ReturnToPool();
};

}  // namespace Quorrel::Platform
