#pragma once
// The in-level scene of a real map level as the app assembles it, played from the map's
// "last_selected_level" as the play button does, up to the moment its tutorial starts. Taps go through the input queue here
// and through SDL in the window test that shares this fixture.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpotlightMask.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "devtools/ShotsRunner.h"
#include "shooting/CircleMaskGuide.h"
#include "shooting/OperateGuide.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RayGuide.h"
#include "support/AssembledGame.h"

namespace Quorrel::Testing {

class TutorialFixture : public ::testing::Test {
 protected:
  // Builds map level `number` as the map's play button does.
  void Play(int number) {
    Platform::PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, number);
    screen = LoadGameScene(world);
    ASSERT_TRUE(screen);
  }

  void SetStock(PurchasableBoosterBubbleType type, int count) {
    Platform::PlayerPrefs::SetInt(PlayerBubbles::BoosterCountKey(type), count);
  }

  RayGuide* Ray() const { return screen ? screen->rayGuide.Get() : nullptr; }
  CircleMaskGuide* Mask() const {
    OperateGuide* guide = screen ? screen->operateGuide.Get() : nullptr;
    return guide ? guide->GetComponent<CircleMaskGuide>() : nullptr;
  }
  PlayerBubbles& Launcher() const { return *screen->PlayerBubbles; }

  // Steps until the aiming tutorial's hand is up; that frame is when its event came.
  bool AwaitHand(float maxSeconds = 15) {
    return world.StepUntil([&] { return Ray() && Ray()->hand; }, maxSeconds);
  }
  // Steps until the darkening is up with its spotlight.
  bool AwaitSpotlight(float maxSeconds = 15) {
    return world.StepUntil([&] { return Mask() && Mask()->IsShown(); }, maxSeconds);
  }

  // Where the hole of the darkening is drawn, in screen pixels.
  Platform::Vector2 HoleOnScreen() const {
    const auto* picture = Mask()->GetComponent<Platform::SpotlightMask>();
    const Platform::Vector2 world = picture->holeCenter();
    return Platform::Vector2(Platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}));
  }
  float HoleRadiusPixels() const {
    return Mask()->GetComponent<Platform::SpotlightMask>()->holeRadius() * Platform::CanvasUtils::PixelsPerWorldUnit();
  }

  // A UI object's world position, its layout brought up to date first (a headless frame draws
  // nothing, so nothing else places it).
  static Platform::Vector3 WorldOf(Platform::GameObject& object) {
    Platform::RectTransform::Of(object).Layout();
    return object.transform().position();
  }

  Platform::Vector2 CentreOf(Platform::RectTransform& rect) const {
    Platform::Vector2 corners[4];
    Platform::CanvasUtils::GetScreenCorners(rect, corners);
    return (corners[0] + corners[2]) * 0.5f;
  }

  // A press and release at a screen point, one frame each, then a frame for what follows.
  virtual void TapAt(Platform::Vector2 at) {
    Shots::Tap(world.engine(), at);
    world.Step();
  }

  AssembledWorld world;
  GameScreen* screen = nullptr;
};

}  // namespace Quorrel::Testing
