#pragma once
// RewardTemplates: the reward elements of the level map and their popups, built in code: the
// level box and star box in the top bar, the daily challenge button and the online-time box in
// the bottom bar ("Popups/OnlineBoxPopup", "Popups/BoxPopup"), and the chest animator
// ("Animators/Chest") whose open states shake the chest and throw its lid back.
namespace Quorrel::Platform {
class Transform;
}

namespace Quorrel {

class BaseScreen;
struct GameConfiguration;

class RewardTemplates {
 public:
  static constexpr const char* kChestAnimator = "Animators/Chest";

  // The two popups and the chest animator.
  static void Register();

  // Each fills the map's slot of that name (a 170-unit square) and returns nothing: the
  // elements find what they need through the screen.
  static void BuildBoxes(Platform::Transform& levelSlot, Platform::Transform& starSlot, BaseScreen& screen,
                         const GameConfiguration& config);
  static void BuildDailyButton(Platform::Transform& slot, BaseScreen& screen);
  static void BuildOnlineBox(Platform::Transform& slot, BaseScreen& screen);
};

}  // namespace Quorrel
