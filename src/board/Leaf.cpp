/*
 * Retires a leaf in two steps: Destroy only raises a flag, and Update then adds up frame time
 * until DestroyDelay has passed, restores the face and gives the object back, while OnEnable
 * clears flag and timer so that a reused leaf starts afresh.
 */
#include "board/Leaf.h"

#include "board/FxPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/render/Animator.h"
#include "platform/time/Time.h"
#include "platform/time/Engine.h"

namespace Quorrel {

void Leaf::Awake() {
  animator = GetComponentInChildren<Platform::Animator>(true);
  if (transform().childCount() > 1) mouth = &transform().GetChild(1)->gameObject();
  if (transform().childCount() > 2) tears = &transform().GetChild(2)->gameObject();
}

void Leaf::OnEnable() {
  destroy = false;
  accTime = 0;
}

void Leaf::PlayParticleFx() {
  Quorrel::FxPool* pool = FxPool.Get();
  if (!pool) return;
  if (Platform::ObjectPool* particles = pool->LeafParticlePool.Get()) particles->GetObject(transform().position());
}

void Leaf::Destroy() { destroy = true; }

void Leaf::Update() {
  if (!destroy) return;
  accTime += Platform::Time::deltaTime();
  if (accTime < DestroyDelay) {
    // Asks to be woken when the rest of the delay is over: with 0.5 s counted, that is in 1.5 s.
    Platform::Engine::Get().WakeAfter(DestroyDelay - accTime);
    return;
  }
  destroy = false;
  if (Platform::Animator* anim = animator.Get()) anim->SetTrigger("Reset");
  if (Platform::GameObject* m = mouth.Get()) m->transform().SetLocalScale({1, 1, 1});
  if (Platform::GameObject* t = tears.Get()) t->SetActive(true);
  auto* pooled = GetComponent<Platform::PooledObject>();
  // A leaf without a PooledObject, or one whose return is refused, is destroyed instead.
  if (!pooled || !pooled->ReturnToPool()) Platform::Destroy(gameObject());
}

}  // namespace Quorrel
