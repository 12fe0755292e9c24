/*
 * Keeps named scene builders and two scenes, one replaced on each load and one kept as long as the
 * manager. LoadScene only records a name; ApplyPendingLoad hands it to LoadSceneNow, which tears
 * down the old scene and builds the new one with activation suspended.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Scene.h"
#include "platform/device/DebugLog.h"

namespace Quorrel::Platform {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
  // Active scene first: its objects may still talk to persistent services while tearing down.
  active_.reset();
  persistent_.reset();
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("LoadScene: no scene named \"" + name + "\" is registered");
    return false;
  }
  // A later call before the load is applied overwrites this one.
  pending_ = name;
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Debug::LogError("LoadScene: no scene named \"" + name + "\" is registered");
    return false;
  }
  pending_.clear();
  // Torn down while active_ still points to it, so callbacks can still reach activeScene.
  active_->DestroyAll();
  active_ = std::make_unique<Scene>(name);
  active_->SuspendActivation();
  Builder builder = it->second;  // the builder may register scenes itself
  builder(*active_);
  active_->ResumeActivation();
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (pending_.empty()) return;
  std::string name = std::move(pending_);
  pending_.clear();
  LoadSceneNow(name);
}

}  // namespace Quorrel::Platform
