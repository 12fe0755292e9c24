/*
 * Binds one reused row of the map to an ItemGroup. The sign of minLevel decides whether the panel
 * shows; a visible row then places its buttons for its direction and hands them consecutive
 * levels. The highlights are read last, after each button has its new level.
 */
#include "progression/LevelItemGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/LevelButton.h"
#include "progression/MapPath.h"

namespace Quorrel {

using namespace Platform;

Vector2 LevelItemGroup::ButtonPosition(int32_t minLevel, int k) {
  // The row of levels 1–6 is the cell above the ground row.
  const int cell = minLevel >= 1 ? (minLevel - 1) / kButtonsPerRow + 1 : 0;
  // Level 7 starts cell (7 - 1) / 6 + 1 = 2, an even cell, so x is mirrored: k = 0 stands at +450
  // instead of -450.
  const MapPath::Point at = MapPath::ButtonInCell(cell, k);
  return {at.x, at.y};
}

std::array<LevelButton*, LevelItemGroup::kButtonsPerRow> LevelItemGroup::Buttons() const {
  return {button1.Get(), button2.Get(), button3.Get(), button4.Get(), button5.Get(), button6.Get()};
}

void LevelItemGroup::UpdateContent(const ItemGroup& item) {
  CanvasGroup* panel = buttonCanvasPanel.Get();
  if (item.minLevel < 0) {
    // Alpha doubles as the shown/hidden state: binding a hidden row to another empty group changes
    // nothing.
    if (panel && panel->alpha() == 1) {
      panel->SetAlpha(0);
      panel->interactable = false;
      panel->blocksRaycasts = false;
    }
    return;
  }
  if (panel && panel->alpha() == 0) {
    panel->SetAlpha(1);
    panel->interactable = true;
    panel->blocksRaycasts = true;
  }
  const std::array<LevelButton*, kButtonsPerRow> buttons = Buttons();
  for (int k = 0; k < kButtonsPerRow; ++k) {
    LevelButton* button = buttons[static_cast<size_t>(k)];
    if (!button) continue;
    RectTransform::Of(button->gameObject()).SetAnchoredPosition(ButtonPosition(item.minLevel, k));
    button->setLevelInfo(item.minLevel + k);
  }
  // The pin over the current level reaches into the row above: this row is drawn last.
  for (LevelButton* button : buttons)
    if (button && button->btnBg && button->btnBg->activeSelf()) transform().SetAsLastSibling();
}

}  // namespace Quorrel
