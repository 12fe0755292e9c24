/*
 * Reads each booster's saved count, compares the level number with the booster's threshold and
 * passes the result to the matching button, along with the screen and its launcher.
 */
#include "screens/InGameBoostersWidget.h"

#include "platform/store/PlayerPrefs.h"
#include "screens/GameScreen.h"
#include "screens/InGameBoosterButton.h"
#include "shooting/PlayerBubbles.h"

namespace Quorrel {

void InGameBoostersWidget::Initialize(const GameConfiguration& /*gameConfig*/, const LevelInfo& levelInfo) {
  GameScreen* screen = gameScreen.Get();
  PlayerBubbles* launcher = screen ? screen->PlayerBubbles.Get() : nullptr;
  struct Slot {
    PurchasableBoosterBubbleType type;
    int32_t fromAbove;
  };
  // Matched to buttons and boosterSprites by index, so both scene lists must hold the line bomb
  // first and the rainbow second.
  const Slot slots[2] = {{PurchasableBoosterBubbleType::HorizontalBomb, kLineBombFromAbove},
                         {PurchasableBoosterBubbleType::Rainbow, kRainbowFromAbove}};
  for (size_t i = 0; i < 2 && i < buttons.size(); ++i) {
    InGameBoosterButton* button = buttons[i].Get();
    if (!button) continue;
    const int32_t count = Platform::PlayerPrefs::GetInt(PlayerBubbles::BoosterCountKey(slots[i].type), 0);
    const bool available = levelInfo.Number > slots[i].fromAbove;
    button->Initialize(screen, launcher, i < boosterSprites.size() ? boosterSprites[i] : nullptr, count, available);
    // The threshold itself is still locked: for the line bomb, level 10 gives 11 + 1 - 10 = 2
    // levels left, level 11 gives 1, and level 12 is available.
    button->levelsToUnlock = available ? 0 : slots[i].fromAbove + 1 - levelInfo.Number;
  }
}

}  // namespace Quorrel
