#pragma once
// LevelButton: one level on the map. It shows the level's number and whether it is passed (with
// the stars earned), current (with the highlight behind it) or locked. Pressing a playable level
// opens the start-game popup on the map's screen; pressing a locked one shows the locked message
// for two seconds.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {
class Image;
class Text;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class LevelButton : public Platform::Component {
 public:
  static constexpr float kToastSeconds = 2.0f;

  int32_t NumLevel = 0;

  // --- Wired when the row is built ---
  Platform::Ref<Platform::Image> buttonImage;
  Platform::Ref<Platform::Text> numLevelTextBlue;
  Platform::Ref<Platform::Image> star1, star2, star3;
  Platform::Ref<Platform::GameObject> toast;  // the locked message
  Platform::Ref<Platform::GameObject> btnBg;  // the highlight behind the current level
  std::shared_ptr<Platform::Sprite> playedButtonSprite, lockedButtonSprite, currentButtonSprite;
  std::shared_ptr<Platform::Sprite> yellowStarSprite, greyStarSprite;

  // Shows level `levelNum` as the store has it now.
  void setLevelInfo(int32_t levelNum);
  void OnButtonPressed();

  bool ShowsLockedLook() const;

 private:
  Platform::Routine HideToast();
};

}  // namespace Quorrel
