/*
 * Makes, lends and takes back instances of a template around one queue of idle Refs. Initialize
 * fills the queue; the GetObject overloads take from its front through TakeInstance, which falls
 * back to CreateInstance, and ReturnObject appends at the back. Lent instances are not tracked:
 * Reset finds them only as active children of the pool, so one moved under another parent stays
 * out.
 */
#include "platform/core/ObjectPool.h"

#include <algorithm>
#include <vector>

#include "platform/core/PooledObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

void ObjectPool::Initialize() {
  for (int32_t i = 0; i < InitialSize; ++i) {
    GameObject* instance = CreateInstance();
    if (!instance) return;  // no template: one log line is enough
    instance->SetActive(false);
    instances.emplace_back(instance);
  }
}

GameObject* ObjectPool::CreateInstance() {
  auto& registry = Engine::Get().templates();
  auto found = registry.find(Template);
  if (found == registry.end()) return Instantiate(Template, &transform());  // logs the miss

  // The PooledObject joins inside the build, so the template's own Awake already finds it.
  Templates::Builder templateBuilder = found->second;
  Ref<ObjectPool> self(this);
  // Capturing by reference works because Instantiate runs this builder before it returns.
  auto build = [&templateBuilder, &self](GameObject& root) {
    templateBuilder(root);
    root.AddComponent<PooledObject>().Pool = self;
  };
  auto slash = Template.rfind('/');
  // "Popups/WinPopup" has its slash at index 6, so substr(7) gives "WinPopup".
  std::string name = slash == std::string::npos ? Template : Template.substr(slash + 1);
  GameObject& instance = Instantiate(build, std::move(name), &transform());
  if (OnInstanceCreated) OnInstanceCreated(instance);
  return &instance;
}

GameObject* ObjectPool::TakeInstance() {
  while (!instances.empty()) {
    GameObject* candidate = instances.front().Get();
    // Popped before the check, so a dead or doomed entry leaves the queue for good and the loop
    // tries the next one.
    instances.pop_front();
    if (candidate && !candidate->destroyRequested()) return candidate;
  }
  return CreateInstance();
}

GameObject* ObjectPool::GetObject() {
  GameObject* instance = TakeInstance();
  if (instance) instance->SetActive(true);
  return instance;
}

GameObject* ObjectPool::GetObject(Vector3 position) {
  GameObject* instance = TakeInstance();
  if (instance) {
    instance->transform().SetPosition(position);
    instance->SetActive(true);
  }
  return instance;
}

GameObject* ObjectPool::GetObject(const std::function<void(GameObject&)>& prepare) {
  GameObject* instance = TakeInstance();
  if (instance) {
    prepare(*instance);
    instance->SetActive(true);
  }
  return instance;
}

void ObjectPool::ReturnObject(GameObject* obj) {
  if (!IsLive(obj) || !obj->GetComponent<PooledObject>()) return;
  obj->transform().SetParent(&transform());
  obj->SetActive(false);
  // A second entry for one instance would lend it to two callers at once. A Ref whose target died
  // reads null, so it cannot match obj.
  bool queued = std::any_of(instances.begin(), instances.end(),
                            [obj](const Ref<GameObject>& entry) { return entry == obj; });
  if (!queued) instances.emplace_back(obj);
}

void ObjectPool::Reset() {
  // ReturnObject may reorder the children; walk a copy.
  std::vector<Transform*> children = transform().children();
  for (Transform* child : children) {
    GameObject& obj = child->gameObject();
    if (IsLive(&obj) && obj.activeSelf() && obj.GetComponent<PooledObject>()) ReturnObject(&obj);
  }
}

}  // namespace Quorrel::Platform
