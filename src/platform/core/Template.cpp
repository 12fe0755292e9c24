/*
 * Keeps the path-to-builder registry, which the Engine holds, and turns builders into object
 * trees. Instantiate by path finds the builder, names the root after the last path part and passes
 * both to the other overload, which creates and fills the tree between SuspendActivation and
 * ResumeActivation.
 */
#include "platform/core/Template.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DebugLog.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

void Templates::Register(const std::string& path, Builder builder) {
  Engine::Get().templates()[path] = std::move(builder);
}

bool Templates::Has(std::string_view path) {
  auto& t = Engine::Get().templates();
  return t.find(path) != t.end();
}

void Templates::Clear() { Engine::Get().templates().clear(); }

GameObject& Instantiate(const Templates::Builder& builder, std::string name, Transform* parent) {
  // Suspension is per scene, so it must be the scene that the new root joins: the parent's, if
  // there is one.
  Scene& scene = parent ? parent->gameObject().scene() : Engine::Get().scenes().activeScene();
  scene.SuspendActivation();
  GameObject& root = GameObject::Create(std::move(name), parent);
  if (builder) builder(root);
  // Inside an outer build this only lowers the depth, and Awake waits for the outermost resume.
  scene.ResumeActivation();
  return root;
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
  auto& registry = Engine::Get().templates();
  auto it = registry.find(path);
  if (it == registry.end()) {
    Debug::LogError("Instantiate: no template registered at \"" + std::string(path) + "\"");
    return nullptr;
  }
  auto slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  Templates::Builder builder = it->second;  // a builder may register more templates
  return &Instantiate(builder, std::move(name), parent);
}

}  // namespace Quorrel::Platform
