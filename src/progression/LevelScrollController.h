#pragma once
// LevelScrollController: the level map's recycling list of rows. Built when the screen starts
// (and again on each UpdateLevelCountEvent): the ground row without buttons, then rows of six
// from level 1 up past level 100,000, opened at the row of the highest unlocked level.
#include <cstdint>
#include <optional>
#include <vector>

#include "services/GameConfiguration.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "platform/ui/BaseController.h"
#include "progression/ItemGroup.h"

namespace Quorrel {

class LevelScrollController : public Platform::BaseController<ItemGroup>,
                              public IEventListener<UpdateLevelCountEvent> {
 public:
  // Rows are made while their first level stays under this.
  static constexpr int32_t kLevelLimit = 100000;

  GameConfiguration gameConfiguration;
  int32_t scrollIndex = 0;  // the row index the list last opened at

  void HandleEvent(UpdateLevelCountEvent evt) override;
  void setData();

  // The rows of the map, ground row first.
  static std::vector<ItemGroup> MapRows();
  // The row index the list opens at for a stored "next_level" (0 when absent).
  static int32_t ScrollIndexFor(int32_t storedNextLevel);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Quorrel
