#pragma once
// Leaf: an animated decoration. Its own animation calls PlayParticleFx and Destroy; once
// destroyed it waits DestroyDelay, puts its face back and returns to its pool.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Animator;
class GameObject;
}  // namespace Quorrel::Platform

namespace Quorrel {

class FxPool;

class Leaf : public Platform::Component {
 public:
  static constexpr float DestroyDelay = 2.0f;

  Platform::Ref<Quorrel::FxPool> FxPool;  // authored
  // Found at creation: the animator (this object or a child), the mouth (child 1), the tears
  // (child 2).
  Platform::Ref<Platform::Animator> animator;
  Platform::Ref<Platform::GameObject> mouth;
  Platform::Ref<Platform::GameObject> tears;
  bool destroy = false;
  float accTime = 0;

  // An effect from FxPool's leaf particle pool at the leaf.
  void PlayParticleFx();
  void Destroy();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Quorrel
