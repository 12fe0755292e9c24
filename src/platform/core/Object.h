#pragma once
// Base of GameObject and Component: a name, an instance id and the lifetime token that Refs watch.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class GameObject;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  // False from the moment Destroy takes effect (or DestroyImmediate is called).
  bool IsAlive() const { return alive_; }
  std::shared_ptr<const Lifetime> LifetimeToken() const { return life_; }
  // The game object this one lives on: itself for a GameObject, its object for a Component.
  // Asked for every tween started on a target, so it is a call rather than a cast.
  virtual GameObject* OwningObject() const { return nullptr; }

 protected:
  friend class GameObject;
  friend class Scene;
  void MarkDead() {
    life_->alive = false;
    alive_ = false;
  }

 private:
  std::shared_ptr<Lifetime> life_;
  uint64_t id_;
  // The token's flag, kept here too: the board's searches ask every bubble whether it lives, and
  // the token is a separate allocation to fetch.
  bool alive_ = true;
};

// True when `o` is non-null and not destroyed: the check a raw pointer needs within one call.
inline bool IsLive(const Object* o) { return o && o->IsAlive(); }

}  // namespace Quorrel::Platform
