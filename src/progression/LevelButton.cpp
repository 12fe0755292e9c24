/*
 * Draws one level's button on the map and handles its press. setLevelInfo compares the level with
 * MapProgress::NextLevel to choose face, number colour, highlight and stars. A press then goes by
 * the face being shown: a locked one brings up a brief message, any other asks the LevelScreen
 * object to open the start popup.
 */
#include "progression/LevelButton.h"

#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/BaseCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LevelScreen.h"
#include "progression/MapProgress.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Number colours: white on the coloured faces, a soft slate on the grey locked one.
constexpr Color kPlayableNumber{1, 1, 1, 1};
constexpr Color kLockedNumber{0.86f, 0.88f, 0.93f, 1};

}  // namespace

void LevelButton::setLevelInfo(int32_t levelNum) {
  // A recycled row shows another level: a message about the old one goes with it.
  if (levelNum != NumLevel)
    if (GameObject* message = toast.Get()) message->SetActive(false);
  NumLevel = levelNum;
  Text* number = numLevelTextBlue.Get();
  if (number) number->SetText(std::to_string(levelNum));
  const int32_t next = MapProgress::NextLevel();
  if (GameObject* highlight = btnBg.Get()) highlight->SetActive(NumLevel == next);
  Image* stars[3] = {star1.Get(), star2.Get(), star3.Get()};
  Image* face = buttonImage.Get();
  // With next at 7, level 6 is passed and shows stars, 7 is highlighted and playable without
  // stars, and 8 is locked.
  if (NumLevel > next) {
    if (face) face->SetSprite(lockedButtonSprite);
    if (number) number->SetColor(kLockedNumber);
  } else {
    if (face) face->SetSprite(playedButtonSprite);
    if (number) number->SetColor(kPlayableNumber);
  }
  const bool passed = NumLevel < next;
  const int32_t earned = passed ? MapProgress::StarsOf(NumLevel) : 0;
  for (int k = 0; k < 3; ++k) {
    if (!stars[k]) continue;
    stars[k]->gameObject().SetActive(passed);
    // Two earned stars give yellow, yellow, grey.
    if (passed) stars[k]->SetSprite(k < earned ? yellowStarSprite : greyStarSprite);
  }
}

bool LevelButton::ShowsLockedLook() const {
  Image* face = buttonImage.Get();
  // Without a locked sprite to compare, the button counts as unlocked and a press goes on to the
  // start popup.
  return face && lockedButtonSprite && face->sprite() == lockedButtonSprite;
}

void LevelButton::OnButtonPressed() {
  if (ShowsLockedLook()) {
    if (GameObject* message = toast.Get()) {
      // Drawn over the neighbouring buttons and rows.
      transform().SetAsLastSibling();
      // Sibling order ranks objects under one parent only, so the row has to move as well as the
      // button.
      if (CellView* row = gameObject().GetComponentInParent<CellView>()) row->transform().SetAsLastSibling();
      message->SetActive(true);
      StartCoroutine(HideToast());
    }
    return;
  }
  GameObject* screenObject = GameObject::Find(LevelScreen::kObjectName);
  if (LevelScreen* screen = screenObject ? screenObject->GetComponent<LevelScreen>() : nullptr)
    screen->OpenStartGamePopup(NumLevel, LevelScreen::kLevelButtonGameType);
}

Routine LevelButton::HideToast() {
  co_await WaitForSeconds{kToastSeconds};
  // Resolved after the wait, since the message object may be gone by then.
  if (GameObject* message = toast.Get()) message->SetActive(false);
}

}  // namespace Quorrel
