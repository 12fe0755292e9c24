/*
 * Fills the popup from the stored star count for a level and, on play, stores the level number and
 * starts the scene change.
 */
#include "screens/StartGamePopup.h"

#include <algorithm>
#include <string>

#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameScreen.h"
#include "screens/ScreenTransition.h"
#include "services/GameStringConst.h"

namespace Quorrel {

using namespace Platform;

void StartGamePopup::LoadLevelData(int32_t levelNum) {
  numLevel = levelNum;
  if (Text* text = levelText.Get()) text->SetText("Level " + std::to_string(levelNum));
  // More than three (a damaged store) shows three.
  const int32_t stars = std::min(PlayerPrefs::GetInt(GameStringConst::LevelStarsKey(levelNum), 0), 3);
  Image* images[3] = {star1Image.Get(), star2Image.Get(), star3Image.Get()};
  // A count of 0 or less keeps the template's sprites. Stars are lit here but not put out, so the
  // popup should be freshly built.
  if (stars < 1) return;
  for (int i = 0; i < stars; ++i)
    if (images[i]) images[i]->SetSprite(enabledStarSprite);
}

void StartGamePopup::OnPlayButtonPressed() {
  // Stored before the fade starts, so the choice is in place when the next scene loads.
  PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, numLevel);
  if (ScreenTransition* transition = GetComponent<ScreenTransition>()) transition->PerformTransition();
}

}  // namespace Quorrel
