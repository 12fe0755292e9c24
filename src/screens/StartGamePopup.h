#pragma once
// StartGamePopup: on the level map, the chosen level's number and stars with a play button that
// stores the level and fades to the in-level scene.
#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class Image;
class Text;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class AnimatedButton;

class StartGamePopup : public Popup {
 public:
  // --- Set in the template ---
  Platform::Ref<Platform::Text> levelText;
  std::shared_ptr<Platform::Sprite> enabledStarSprite;
  Platform::Ref<Platform::Image> star1Image, star2Image, star3Image;
  Platform::Ref<AnimatedButton> playButton;
  int32_t numLevel = 0;

  void LoadLevelData(int32_t levelNum);
  void OnPlayButtonPressed();
};

}  // namespace Quorrel
