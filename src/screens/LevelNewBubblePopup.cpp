/*
 * Looks up the level in a fixed table and either shows the matching text and icon for a while or
 * closes straight away. Both routes end in startPlay exactly once: introduce calls it after the
 * wait, SetBubble when there is nothing to show. levelIndex must be set before Start; its default
 * of 0 matches no introduction.
 */
#include "screens/LevelNewBubblePopup.h"

#include "board/GameLogic.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameScreen.h"
#include "screens/GameScroll.h"

namespace Quorrel {

// Sprite indexes run from 1 to 7, so bubbleSprites needs eight entries for every icon to be found.
const std::array<LevelNewBubblePopup::Introduction, 7> LevelNewBubblePopup::kIntroductions = {{
    {11, "Stone", "The stone cannot be matched. Try to drop it", 1},
    {16, "Laser Bomb", "The laser bomb can destroy a row of bubbles", 2},
    {26, "Sticky Bubble", "Clean the surrounded balls to drop it", 3},
    {36, "Clone Bubble", "Match beside the clone bubble to color it", 4},
    {46, "Ice", "Match beside the ice to see what's under it", 5},
    {56, "Rainbow Bomb", "Hit the rainbow bomb to destroy the same color bubbles", 6},
    {66, "Lava Stone", "The stone cannot be matched. Try to drop it", 7},
}};

// Matches the exact level only: 11 gives the stone, 12 gives nothing.
std::optional<LevelNewBubblePopup::Introduction> LevelNewBubblePopup::IntroductionFor(int32_t level) {
  for (const Introduction& intro : kIntroductions)
    if (intro.level == level) return intro;
  return std::nullopt;
}

void LevelNewBubblePopup::Start() {
  Popup::Start();
  StartCoroutine(introduce());
}

Platform::Routine LevelNewBubblePopup::introduce() {
  // On false, SetBubble has already closed the popup and started play, so going on would do both
  // twice.
  if (!SetBubble()) co_return;
  co_await Platform::WaitForSeconds{kShowSeconds};
  // Taken first: a popup without a closing animation is gone once Close returns.
  Platform::Ref<GameScreen> screen = dynamic_cast<GameScreen*>(ParentScreen.Get());
  Close();
  startPlay(screen.Get());
}

bool LevelNewBubblePopup::SetBubble() {
  const std::optional<Introduction> intro = IntroductionFor(levelIndex);
  if (!intro) {
    Platform::Ref<GameScreen> screen = dynamic_cast<GameScreen*>(ParentScreen.Get());
    Close();
    startPlay(screen.Get());
    return false;
  }
  if (Platform::CanvasGroup* bg = bubbleBg.Get()) bg->SetAlpha(1);
  if (Platform::Text* name = bubbleName.Get()) name->SetText(intro->name);
  if (Platform::Text* desc = bubbleDesc.Get()) desc->SetText(intro->description);
  if (Platform::Image* icon = bubbleIcon.Get()) {
    const auto index = static_cast<size_t>(intro->spriteIndex);
    // A list that is too short leaves the icon's current sprite in place.
    if (index < bubbleSprites.size()) icon->SetSprite(bubbleSprites[index]);
  }
  return true;
}

// Static, with the screen passed in, because it runs after Close, when the popup may no longer
// exist.
void LevelNewBubblePopup::startPlay(GameScreen* screen) {
  if (!screen) return;
  if (Quorrel::GameScroll* scroll = screen->GameScroll.Get()) scroll->PerformScrollToTop();
  if (Quorrel::GameLogic* rules = screen->GameLogic.Get()) rules->StartGame();
}

}  // namespace Quorrel
