#pragma once
// The game as the app assembles it, opened on the level map: both scenes registered, the map
// loaded first and the start-up run after it. Level 1 of the fixture's content is a red pair that
// one shot up wins (with one star), so a whole loop map → level → map takes seconds. Taps go
// through the input queue here and through SDL in the window test that shares this fixture.
#include <string>

#include "progression/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/BaseController.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/LevelButton.h"
#include "progression/LevelItemGroup.h"
#include "progression/LevelSceneBuilder.h"
#include "progression/LevelScreen.h"
#include "progression/LevelScrollController.h"
#include "screens/StartGamePopup.h"
#include "support/PopupFlowFixture.h"

namespace Quorrel::Testing {

class MapLoopFixture : public PopupFlowFixture {
 protected:
  MapLoopFixture() { WriteLevel(1, 3, kPairRow, kPairGoals); }

  // The map, as `quorrel` opens it.
  void OpenMap() {
    RegisterPlayScenes(world.engine().scenes());
    ASSERT_TRUE(world.engine().scenes().LoadSceneNow(kLevelSceneName));
    GameConfig::doInit();
    world.Step();
    AdoptMap();
  }

  void AdoptMap() {
    Platform::GameObject* object = Platform::GameObject::Find(LevelScreen::kObjectName);
    map = object ? object->GetComponent<LevelScreen>() : nullptr;
    list = FindLevelScrollController();
  }

  // The live button showing `level`, or null when its row is not alive.
  LevelButton* ButtonOf(int level) {
    LevelScrollController* rows = list.Get();
    if (!rows) return nullptr;
    for (const Platform::Ref<Platform::CellView>& cell : rows->Cells())
      if (auto* row = dynamic_cast<LevelItemGroup*>(cell.Get()); row && row->gameObject().activeSelf())
        for (LevelButton* button : row->Buttons())
          if (button && button->NumLevel == level) return button;
    return nullptr;
  }

  // The button's centre on the screen, and whether a tap there reaches that very button.
  Platform::Vector2 CentreOf(LevelButton& button) {
    Platform::Vector2 corners[4];
    Platform::CanvasUtils::GetScreenCorners(Platform::RectTransform::Of(button.gameObject()), corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  bool TakesTapsAtItsCentre(LevelButton& button) {
    const auto hits = Platform::EventSystem::Get().RaycastAll(CentreOf(button));
    if (hits.empty() || !hits.front().gameObject) return false;
    return hits.front().gameObject->GetComponentInParent<LevelButton>() == &button;
  }

  // How a button looks: "current", "passed" or "locked", and its stars as "*" (earned) and "."
  // (missing), empty when they are hidden.
  static std::string LookOf(const LevelButton& button) {
    if (button.ShowsLockedLook()) return "locked";
    return button.btnBg && button.btnBg->activeSelf() ? "current" : "passed";
  }
  static std::string StarsOf(const LevelButton& button) {
    std::string stars;
    for (const Platform::Ref<Platform::Image>* star : {&button.star1, &button.star2, &button.star3}) {
      const Platform::Image* image = star->Get();
      if (!image || !image->gameObject().activeSelf()) continue;
      stars += image->sprite() == button.yellowStarSprite ? '*' : '.';
    }
    return stars;
  }

  Platform::GameObject* MapTopPopup() const {
    if (!map || map->CurrentPopups().empty()) return nullptr;
    return map->CurrentPopups().back().Get();
  }

  // The popup with T once it has opened on top of the map, and its opening has played.
  template <class T>
  T* AwaitMapPopup(const char* what = "the expected popup") {
    if (!world.StepUntil([&] { return MapTopPopup() && MapTopPopup()->GetComponent<T>(); }, 5)) {
      ADD_FAILURE() << what << " never opened on the map";
      return nullptr;
    }
    world.StepSeconds(0.6f);
    return MapTopPopup()->GetComponent<T>();
  }

  StartGamePopup* AwaitStartPopup() { return AwaitMapPopup<StartGamePopup>("the start-game popup"); }

  Platform::GameObject* PlayButtonOf(StartGamePopup& popup) {
    Platform::GameObject* play = ButtonLabelled(&popup.gameObject(), "Play");
    if (!play) ADD_FAILURE() << "the start-game popup shows no Play button";
    return play;
  }

  // Play on the start popup: the level scene, settled after its opening pan.
  void PlayFrom(StartGamePopup& start) {
    const Platform::Ref<LevelScreen> leftMap = map;
    Tap(PlayButtonOf(start));
    ASSERT_TRUE(world.StepUntil([&] { return !leftMap; }, 3)) << "play did not leave the map";
    Adopt();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
    world.StepSeconds(0.6f);
  }

  // The pair level shot to its win, then home: back on the map.
  void WinAndGoHome() {
    ASSERT_NE(Win(false), nullptr);
    const Platform::Ref<GameScreen> leftLevel = screen;
    Tap(ButtonOfTop("Home"));
    ASSERT_TRUE(world.StepUntil([&] { return !leftLevel; }, 3)) << "home did not leave the level";
    AdoptMap();
    ASSERT_TRUE(map && list);
  }

  Platform::Ref<LevelScreen> map;
  Platform::Ref<LevelScrollController> list;
};

}  // namespace Quorrel::Testing
