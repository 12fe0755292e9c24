#pragma once
// LevelGoalsWidget: builds one goal counter per level goal, in the goals' order, laid out in a
// row centred on the widget.
#include <memory>
#include <string>
#include <vector>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class GameObject;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

namespace Platform {
class ObjectPool;
}

class LevelGoalsWidget : public Platform::Component {
 public:
  static constexpr float kSpacing = 170;  // canvas units between widget centres

  // --- Set in the scene ---
  std::string CollectBubblesGoalTemplate;
  std::string CollectCollectablesGoalTemplate;
  std::string CollectLeavesGoalTemplate;
  std::vector<std::shared_ptr<Platform::Sprite>> BubbleSprites;       // by ColorBubbleType
  std::vector<std::shared_ptr<Platform::Sprite>> CollectableSprites;  // by CollectableBubbleType
  std::shared_ptr<Platform::Sprite> LeafSprite;

  std::vector<Platform::Ref<Platform::GameObject>> goalWidgets;

  // Random-colour goals learn their real colour here (ConcreteType is written into `goals`).
  void Initialize(std::vector<LevelGoal>& goals,
                  const std::vector<Platform::Ref<Platform::ObjectPool>>& RandomizedColorBubblePools);
  void Reset();

 private:
  void layOut();
};

}  // namespace Quorrel
