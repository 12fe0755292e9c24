#pragma once
// The level map with its reward elements over a store set up by the test, with the steps that
// open the reward popups and read what they offer. Shared by the reward scenarios and the window
// test that clicks through the same popups.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/BoxInfo.h"
#include "progression/OnlineBoxInfo.h"
#include "progression/OnlineBoxPopup.h"
#include "progression/OnlineRewards.h"
#include "services/CoinsSystem.h"
#include "services/GameConfiguration.h"
#include "support/MapLoopFixture.h"

namespace Quorrel::Testing {

inline constexpr const char* kEnergyKey = "num_boosters_0";
inline constexpr const char* kRocketKey = "num_boosters_1";

class MapRewardsFixture : public MapLoopFixture {
 protected:
  // The map over a store holding `values` (ints) with "next_level" at `nextLevel`, no coins, and
  // the game installed and started earlier today, so start-up grants nothing.
  void OpenMapWith(int nextLevel, const std::vector<std::pair<const char*, int>>& values = {}) {
    Platform::PlayerPrefs::SetString("user_install_date", Platform::Clock::ShortDateString());
    Platform::PlayerPrefs::SetString("last_open_date", Platform::Clock::ShortDateString());
    Platform::PlayerPrefs::SetInt("next_level", nextLevel);
    Platform::PlayerPrefs::SetInt(CoinsSystem::CoinsKey, 0);
    for (const auto& [key, value] : values) Platform::PlayerPrefs::SetInt(key, value);
    OpenMap();
    world.Step();
  }

  // A tap, and the wait until the same button takes another (it rests 0.5 s after a click).
  void Press(Platform::GameObject* button) {
    Tap(button);
    world.StepSeconds(0.45f);
  }

  Platform::GameObject* MapCloseButton() {
    Platform::GameObject* top = MapTopPopup();
    Platform::Transform* close = top ? top->transform().Find("Panel/CloseButton") : nullptr;
    if (!close) ADD_FAILURE() << "the map's top popup has no close button";
    return close ? &close->gameObject() : nullptr;
  }

  OnlineBoxInfo* OnlineBox() {
    Platform::GameObject* box = Platform::GameObject::Find("OnlineBox");
    return box ? box->GetComponent<OnlineBoxInfo>() : nullptr;
  }
  BoxInfo* Boxes() {
    Platform::GameObject* boxes = Platform::GameObject::Find("BoxInfo");
    return boxes ? boxes->GetComponent<BoxInfo>() : nullptr;
  }

  OnlineBoxPopup* OpenOnlinePopup() {
    OnlineBoxInfo* box = OnlineBox();
    if (!box) {
      ADD_FAILURE() << "the map shows no online box";
      return nullptr;
    }
    Tap(&box->gameObject());
    return AwaitMapPopup<OnlineBoxPopup>();
  }

  // Which reward types the popup lists, as their thresholds.
  static std::vector<int> Listed(const OnlineBoxPopup& popup) {
    std::vector<int> thresholds;
    for (const OnlineReward& r : popup.RewardList) thresholds.push_back(OnlineRewards::ThresholdOf(r.Type));
    return thresholds;
  }

  static bool Shown(const Platform::Ref<Platform::GameObject>& object) { return object && object->activeInHierarchy(); }

  int Coins() { return Platform::PlayerPrefs::GetInt(CoinsSystem::CoinsKey); }
  int Stored(const char* key, int fallback = 0) { return Platform::PlayerPrefs::GetInt(key, fallback); }

  GameConfiguration config = GameConfiguration::Load().value_or(GameConfiguration{});
};

}  // namespace Quorrel::Testing
