#pragma once
// The headless world every test stands on: an engine stepping exact 1/60 s frames, a fresh active
// scene, an in-memory store, a fixed local clock, a seeded generator and a device that reports
// itself online. Desktop services only: no Java bridge, and host messages (HostMessages::Post, as the phone would send them) are
// delivered on the next stepped frame; messages left from an earlier world are dropped.
#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Clock.h"
#include "platform/time/Engine.h"

namespace Quorrel::Testing {

class World {
 public:
  // 2026-03-14 10:00:00 local time unless a test sets the clock itself.
  static Platform::LocalDateTime DefaultDate();

  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Platform::Engine& engine() { return *engine_; }
  Platform::Scene& scene() { return engine_->scenes().activeScene(); }

  void Step(int frames = 1) { engine_->StepFrames(frames); }
  void StepSeconds(float s) { engine_->StepSeconds(s); }
  bool StepUntil(const std::function<bool()>& pred, float maxSeconds = 10) {
    return engine_->StepUntil(pred, maxSeconds);
  }

 private:
  std::unique_ptr<Platform::Engine> engine_;  // torn down before the store closes
};

}  // namespace Quorrel::Testing
