#pragma once
// The level scene the game builds, headless, on a one-colour fixture board of the given level
// number, stepped past its level-start popups until the player may shoot.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "support/World.h"

namespace Quorrel::Testing {

class PlayingSceneFixture : public ::testing::Test {
 protected:
  // `beforeLoad` runs after the scene is registered and before it is built.
  explicit PlayingSceneFixture(int levelNumber, const std::function<void()>& beforeLoad = {}) {
    GameSceneOptions options;
    options.levelFile = FileUtils::ParseLevel(LevelText(levelNumber), "fixture");
    RegisterGameScene(world.engine().scenes(), options);
    if (beforeLoad) beforeLoad();
    EXPECT_TRUE(world.engine().scenes().LoadSceneNow(kGameSceneName));
    world.Step();
    screen = FindGameScreen();
    EXPECT_TRUE(world.StepUntil([&] { return screen->CanPlayerShoot(); }, 10));
  }

  // The component T of the topmost open popup, if it has one.
  template <class T>
  T* Top() {
    if (screen->CurrentPopups().empty()) return nullptr;
    Platform::GameObject* top = screen->CurrentPopups().back().Get();
    return top ? top->GetComponent<T>() : nullptr;
  }

  World world;
  GameScreen* screen = nullptr;

 private:
  static std::string LevelText(int number) {
    return R"({"Number": )" + std::to_string(number) + R"(, "Rows": 3, "Columns": 11, "NumBubbles": 10,
  "Star1Score": 1000, "Star2Score": 2000, "Star3Score": 3000,
  "Tiles": [["c7","c7","c7","c7","c7","c7","c7","c7","c7","c7","c7"],
            ["c7","c7","c7","c7","c7","c7","c7","c7","c7","c7"],
            ["c7","c7","c7","c7","c7","c7","c7","c7","c7","c7","c7"]],
  "AvailableColors": [7], "predefinedColors": [],
  "Goals": [{"kind": "CollectBubbles", "Type": 7, "Amount": 5}]})";
  }
};

}  // namespace Quorrel::Testing
