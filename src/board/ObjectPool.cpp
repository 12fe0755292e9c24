/*
 * Keeps switched-off copies of one template in a queue and hands them out again instead of
 * building new ones. Taking pops the front and builds a fresh copy only when no usable one is
 * left; returning switches the object off, parents it here and queues it at the back. A copy built
 * from a registered template carries a PooledObject pointing to this pool, and returns without
 * that component are refused.
 */
#include "board/ObjectPool.h"

#include <algorithm>
#include <vector>

#include "board/Bubble.h"
#include "board/PooledObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/time/Engine.h"
#include "shooting/ShootColorBubble.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::Transform;

void ObjectPool::Initialize() {
  for (int32_t i = 0; i < InitialSize; ++i) {
    GameObject* instance = CreateInstance();
    if (!instance) return;  // no template: one log line is enough
    instance->SetActive(false);
    instances.emplace_back(instance);
  }
}

GameObject* ObjectPool::CreateInstance() {
  auto& registry = Platform::Engine::Get().templates();
  auto found = registry.find(Template);
  if (found == registry.end()) return Platform::Instantiate(Template, &transform());  // logs the miss

  // The PooledObject joins inside the build, so the template's own Awake already finds it.
  Platform::Templates::Builder templateBuilder = found->second;
  Platform::Ref<ObjectPool> self(this);
  auto build = [&templateBuilder, &self](GameObject& root) {
    templateBuilder(root);
    root.AddComponent<PooledObject>().Pool = self;
  };
  // A template "Bubbles/Red" names its copies "Red"; without a slash the whole string is the name.
  auto slash = Template.rfind('/');
  std::string name = slash == std::string::npos ? Template : Template.substr(slash + 1);
  GameObject& instance = Platform::Instantiate(build, std::move(name), &transform());
  // Until the screen has measured the bubble, the template's own radius stands.
  if (BubbleRadius > 0 && instance.GetComponent<Bubble>())
    if (auto* collider = instance.GetComponent<Platform::CircleCollider2D>()) collider->SetRadius(BubbleRadius);
  OnInstanceCreated(instance);
  return &instance;
}

GameObject* ObjectPool::TakeInstance() {
  while (!instances.empty()) {
    GameObject* candidate = instances.front().Get();
    instances.pop_front();
    // An object destroyed while it waited is dropped here and the next one is tried.
    if (candidate && !candidate->destroyRequested()) return candidate;
  }
  return CreateInstance();
}

GameObject* ObjectPool::GetObject() {
  GameObject* instance = TakeInstance();
  if (instance) instance->SetActive(true);
  return instance;
}

GameObject* ObjectPool::GetObject(Platform::Vector3 position) {
  GameObject* instance = TakeInstance();
  if (instance) {
    // A reused object is moved while still off, so code that runs on enabling sees the new
    // position, not the last one.
    instance->transform().SetPosition(position);
    instance->SetActive(true);
  }
  return instance;
}

GameObject* ObjectPool::GetObject(ColorBubbleType type) {
  GameObject* instance = TakeInstance();
  if (instance) {
    if (auto* shot = instance->GetComponent<ShootColorBubble>()) shot->SetType(type);
    instance->SetActive(true);
  }
  return instance;
}

void ObjectPool::ReturnObject(GameObject* obj) {
  // Null, destroyed and unpooled objects are ignored, so callers need not check first.
  if (!Platform::IsLive(obj) || !obj->GetComponent<PooledObject>()) return;
  obj->transform().SetParent(&transform());
  obj->SetActive(false);
  // A second return must not queue the object again, or two later takers would share it.
  bool queued = std::any_of(instances.begin(), instances.end(),
                            [obj](const Platform::Ref<GameObject>& entry) { return entry == obj; });
  if (!queued) instances.emplace_back(obj);
}

void ObjectPool::Reset() {
  // ReturnObject may reorder the children; walk a copy.
  std::vector<Transform*> children = transform().children();
  for (Transform* child : children) {
    GameObject& obj = child->gameObject();
    // Covers active direct children only; an object moved under another parent is not reached.
    if (Platform::IsLive(&obj) && obj.activeSelf() && obj.GetComponent<PooledObject>()) ReturnObject(&obj);
  }
}

}  // namespace Quorrel
