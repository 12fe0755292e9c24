/*
 * Fills the list with the map's rows and scrolls to the stored next level, at start and again on
 * each level-count event. The listener is registered in Start and removed in OnDestroy.
 */
#include "progression/LevelScrollController.h"

#include "progression/LevelItemGroup.h"
#include "progression/MapProgress.h"

namespace Quorrel {

void LevelScrollController::Start() {
  BaseController<ItemGroup>::Start();
  EventManager::RegisterListener<UpdateLevelCountEvent>(this);
  setData();
}

void LevelScrollController::OnDestroy() {
  EventManager::UnregisterListener<UpdateLevelCountEvent>(this);
  BaseController<ItemGroup>::OnDestroy();
}

void LevelScrollController::HandleEvent(UpdateLevelCountEvent) { setData(); }

std::vector<ItemGroup> LevelScrollController::MapRows() {
  constexpr int32_t perRow = LevelItemGroup::kButtonsPerRow;
  std::vector<ItemGroup> rows;
  // 16,666 + 3 = 16,669 matches the rows pushed: ground, 16,667 from the loop and a closing one.
  rows.reserve(kLevelLimit / perRow + 3);
  rows.push_back(ItemGroup{-perRow});
  for (int32_t m = 1; m < kLevelLimit; m += perRow) rows.push_back(ItemGroup{m});
  rows.push_back(ItemGroup{perRow * static_cast<int32_t>(rows.size()) + 1});
  return rows;
}

int32_t LevelScrollController::ScrollIndexFor(int32_t storedNextLevel) {
  constexpr int32_t perRow = LevelItemGroup::kButtonsPerRow;
  const int32_t q = storedNextLevel / perRow;
  const int32_t r = storedNextLevel - perRow * q;
  // Levels 7 to 12 all give 1. Row 0 is the ground, so their own row, index 2, stands just above
  // the one scrolled to.
  return r == 0 ? q - 1 : q;
}

void LevelScrollController::setData() {
  SetCellData(MapRows());
  scrollIndex = ScrollIndexFor(MapProgress::StoredNextLevel());
  ScrollToIndex(static_cast<float>(scrollIndex));
}

}  // namespace Quorrel
