#pragma once
// Base of GameObject and Component: a name, an instance id and the lifetime token that Refs watch.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  // False from the moment Destroy takes effect (or DestroyImmediate is called).
  bool IsAlive() const { return life_->alive; }
  std::shared_ptr<const Lifetime> LifetimeToken() const { return life_; }

 protected:
  friend class GameObject;
  friend class Scene;
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Lifetime> life_;
  uint64_t id_;
};

// True when `o` is non-null and not destroyed: the check a raw pointer needs within one call.
inline bool IsLive(const Object* o) { return o && o->IsAlive(); }

}  // namespace Quorrel::Platform
