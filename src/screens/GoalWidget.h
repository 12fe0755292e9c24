#pragma once
// The goal counters of the top bar: one widget per level goal, counting down on its event from
// the bus and showing a tick once the goal is reached.
#include <cstdint>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/EventManager.h"
#include "services/Events.h"

namespace Quorrel::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class LevelGoalWidget : public Platform::Component {
 public:
  static constexpr const char* kReachedSound = "ReachedGoal";

  // --- Set in the template ---
  Platform::Ref<Platform::Image> Image;
  Platform::Ref<Platform::GameObject> TickImage;
  Platform::Ref<Platform::Text> Text;

  int32_t remaining() const { return remaining_; }
  bool tickShown() const { return tickShown_; }

 protected:
  void start(int32_t amount);
  // One event of this widget's kind: counts `amount` down, ticks at zero.
  void collect(int32_t amount);

 private:
  int32_t remaining_ = 0;
  bool tickShown_ = false;
};

class CollectBubblesGoalWidget : public LevelGoalWidget, public IEventListener<BubblesCollectedEvent> {
 public:
  ColorBubbleType colorBubbleType = ColorBubbleType::Black;
  int32_t numBubbles = 0;

  void Initialize(ColorBubbleType type, int32_t amount);
  void HandleEvent(BubblesCollectedEvent evt) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class CollectCollectablesGoalWidget : public LevelGoalWidget, public IEventListener<CollectablesCollectedEvent> {
 public:
  CollectableBubbleType collectableType = CollectableBubbleType::Fish;
  int32_t numBubbles = 0;

  void Initialize(CollectableBubbleType type, int32_t amount);
  void HandleEvent(CollectablesCollectedEvent evt) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class CollectLeavesGoalWidget : public LevelGoalWidget, public IEventListener<LeavesCollectedEvent> {
 public:
  int32_t numLeaves = 0;

  void Initialize(int32_t amount);
  void HandleEvent(LeavesCollectedEvent evt) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Quorrel
