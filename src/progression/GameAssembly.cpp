#include "progression/GameAssembly.h"

#include "services/AndroidHandle.h"
#include "progression/GameConfig.h"
#include "progression/LevelSceneBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/host/HostMessages.h"
#include "platform/net/Http.h"
#include "platform/time/Engine.h"

namespace Quorrel::GameAssembly {

void AttachFramePollers(Platform::Engine& engine) {
  Platform::HostMessages::AttachTo(engine);
  // Without it no request ever answers: the win popup's connectivity check would wait forever.
  engine.AddFramePoller(&Platform::Http::Poll);
}

void RegisterScenes(Platform::Engine& engine, const GameSceneOptions& options) {
  RegisterPlayScenes(engine.scenes(), options);
}

bool LoadScene(Platform::Engine& engine, const std::string& scene) {
  if (!engine.scenes().LoadSceneNow(scene)) return false;
  // Once per process, after the first scene's objects exist and before they start; both
  // objects survive every later load.
  GameConfig::doInit();
  if (!Platform::GameObject::Find(AndroidHandle::kObjectName)) AndroidHandle::CreateObject();
  return true;
}

}  // namespace Quorrel::GameAssembly
