#pragma once
// ObjectPool: idle copies of one template, handed out and taken back so that play does not make
// scene objects in steady state. A pool grows without limit when it is empty and never shrinks.
//
// Every instance is built from `Template` as a child of the pool's object and carries a
// PooledObject naming this pool (present before any of its components' Awake runs). Idle
// instances are inactive children of the pool, queued first in, first out. An instance
// destroyed by other means while idle is dropped the next time the queue reaches it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class ObjectPool : public Component {
 public:
  ObjectPool() = default;

  std::string Template;      // template path (Platform::Templates), authored
  int32_t InitialSize = 0;   // instances made by Initialize, authored
  // Called for every instance CreateInstance makes, after its PooledObject is set and before it
  // is handed out or queued; empty by default.
  std::function<void(GameObject&)> OnInstanceCreated;

  // Makes InitialSize instances, each inactive and queued.
  void Initialize();
  // A fresh instance under the pool, active as the template built it; null (one log line from
  // Instantiate) when no template is registered at `Template`.
  GameObject* CreateInstance();
  // An idle instance, or a new one when none is left, activated; null only without a template.
  GameObject* GetObject();
  // As GetObject, placed at the world `position` before it is activated.
  GameObject* GetObject(Vector3 position);
  // As GetObject, with `prepare` run on the instance before it is activated (so its OnEnable
  // sees the prepared state).
  GameObject* GetObject(const std::function<void(GameObject&)>& prepare);
  // Takes `obj` back: it becomes an inactive child of this pool and is queued once. Objects
  // that are null, destroyed or carry no PooledObject are ignored; returning twice is harmless.
  void ReturnObject(GameObject* obj);
  // Returns every active child of the pool that carries a PooledObject (a level restart).
  void Reset();

  std::size_t idleCount() const { return instances.size(); }  // queue entries, live or not

 private:
  // The instance GetObject hands out before activation: the first live idle one, or a new one.
  GameObject* TakeInstance();

  std::deque<Ref<GameObject>> instances;  // idle, oldest first
};

}  // namespace Quorrel::Platform
