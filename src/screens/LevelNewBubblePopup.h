#pragma once
// LevelNewBubblePopup: introduces a new bubble kind on seven fixed levels for 2.5 s; on every
// other level it closes at once. Either way its closing starts the opening pan and the game.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/LevelInfo.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class CanvasGroup;
class Image;
class Text;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class GameScreen;

class LevelNewBubblePopup : public Popup {
 public:
  static constexpr float kShowSeconds = 2.5f;

  struct Introduction {
    int32_t level;
    const char* name;
    const char* description;
    int spriteIndex;  // into bubbleSprites
  };
  static const std::array<Introduction, 7> kIntroductions;
  // The introduction of `level`, if it has one.
  static std::optional<Introduction> IntroductionFor(int32_t level);

  // --- Set in the template ---
  Platform::Ref<Platform::CanvasGroup> bubbleBg;
  Platform::Ref<Platform::Text> bubbleName;
  Platform::Ref<Platform::Text> bubbleDesc;
  Platform::Ref<Platform::Image> bubbleIcon;
  std::vector<std::shared_ptr<Platform::Sprite>> bubbleSprites;
  int32_t levelIndex = 0;  // set by the opener

  void SetInfo(const LevelInfo& levelInfo) { levelIndex = levelInfo.Number; }
  // Shows the introduction; without one closes the popup at once and starts play. True when shown.
  bool SetBubble();

 protected:
  void Start() override;

 private:
  Platform::Routine introduce();
  static void startPlay(GameScreen* screen);
};

}  // namespace Quorrel
