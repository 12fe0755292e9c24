#pragma once
// LevelItemGroup: a row of the level map, six level buttons. Rows are bound in turn to every
// ItemGroup of the map's list; a row without buttons (negative minLevel) hides its panel.
//
// The road runs like a snake (MapPath): left to right on one row, right to left on the next, so
// the buttons of consecutive levels always stand side by side. Each row places its buttons for
// its own direction when it is bound.
#include <array>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/BaseCell.h"
#include "progression/ItemGroup.h"

namespace Quorrel::Platform {
class CanvasGroup;
}  // namespace Quorrel::Platform

namespace Quorrel {

class LevelButton;

class LevelItemGroup : public Platform::BaseCell<ItemGroup> {
 public:
  static constexpr int kButtonsPerRow = 6;

  Platform::Ref<LevelButton> button1, button2, button3, button4, button5, button6;
  // Covers the six buttons and the path between them; may be absent.
  Platform::Ref<Platform::CanvasGroup> buttonCanvasPanel;

  void UpdateContent(const ItemGroup& item) override;

  // Where the k-th level of a row (0-based) stands, from the row's centre, for a row starting at
  // `minLevel`.
  static Platform::Vector2 ButtonPosition(int32_t minLevel, int k);

  std::array<LevelButton*, kButtonsPerRow> Buttons() const;
};

}  // namespace Quorrel
