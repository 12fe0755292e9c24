#pragma once
// SceneManager: named scene builders, the active scene and the scene of objects kept across loads.
// LoadScene is applied at the end of the frame, after deferred destroys.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Quorrel::Platform {

class Scene;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  SceneManager();
  ~SceneManager();

  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
  // Replaces the active scene at the end of the frame. Unknown names are refused with a log line.
  bool LoadScene(const std::string& name);
  // Loads at once; for start-up and tests, never from inside a frame.
  bool LoadSceneNow(const std::string& name);

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  const std::string& pendingLoad() const { return pending_; }

  // Engine calls this after the deferred destroys of the frame.
  void ApplyPendingLoad();

  template <class Fn> void ForEachScene(Fn&& fn) {
    fn(*persistent_);
    fn(*active_);
  }

 private:
  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pending_;
};

}  // namespace Quorrel::Platform
