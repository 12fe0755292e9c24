#pragma once
// InGameBoostersWidget: the two bought-booster buttons of the level, line bomb and rainbow, each
// unlocked from a level number on.
#include <memory>
#include <vector>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/GameConfiguration.h"

namespace Quorrel::Platform {
struct Sprite;
}

namespace Quorrel {

class GameScreen;
class InGameBoosterButton;

class InGameBoostersWidget : public Platform::Component {
 public:
  // Level numbers after which each button is available.
  static constexpr int32_t kLineBombFromAbove = 11;
  static constexpr int32_t kRainbowFromAbove = 13;

  // --- Set in the scene ---
  Platform::Ref<Quorrel::GameScreen> gameScreen;
  std::vector<std::shared_ptr<Platform::Sprite>> boosterSprites;
  std::vector<Platform::Ref<InGameBoosterButton>> buttons;

  void Initialize(const GameConfiguration& gameConfig, const LevelInfo& levelInfo);
};

}  // namespace Quorrel
