#pragma once
// FindObjectOfType: the first live component of type T on an active object, looked for in the
// scene kept across loads and then in the active scene.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  Engine::Get().scenes().ForEachScene([&found](Scene& scene) {
    if (found) return;
    for (const auto& go : scene.objects()) {
      if (!go || !go->IsAlive() || go->destroyRequested() || !go->activeInHierarchy()) continue;
      if (T* c = go->GetComponent<T>()) {
        found = c;
        return;
      }
    }
  });
  return found;
}

}  // namespace Quorrel::Platform
