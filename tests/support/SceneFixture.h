#pragma once
// The in-level scene as the game builds it, headless: a world, the scene registered with a level
// record in place of the map's level, loaded and stepped by the test.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "board/LevelInfo.h"
#include "platform/core/SceneManager.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "support/World.h"

namespace Quorrel::Testing {

class SceneFixture : public ::testing::Test {
 protected:
  static std::shared_ptr<const LevelInfo> Parse(std::string_view json) {
    std::shared_ptr<LevelInfo> info = FileUtils::ParseLevel(json, "fixture level");
    EXPECT_TRUE(info) << "the fixture level was refused";
    return info;
  }

  // Builds the scene for `record` (null: the map level in "last_selected_level").
  GameScreen& Load(std::shared_ptr<const LevelInfo> record) {
    GameSceneOptions options;
    options.levelFile = std::move(record);
    RegisterGameScene(world.engine().scenes(), options);
    EXPECT_TRUE(world.engine().scenes().LoadSceneNow(kGameSceneName));
    GameScreen* screen = FindGameScreen();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  World world;
};

}  // namespace Quorrel::Testing
