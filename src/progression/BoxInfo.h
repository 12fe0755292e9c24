#pragma once
// BoxInfo: the level box and the star box on the level map. Each shows its fill ("n / max"
// wins, "n/max" stars) and, once full, its open button. Opening takes one box's worth off the
// counter at once and opens the box popup; a counter that held more keeps the rest.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class Image;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class BaseScreen;

class BoxInfo : public Platform::Component {
 public:
  static constexpr const char* kBoxPopup = GameStringConst::BoxPopup;
  static constexpr const char* kLevelBoxKey = GameStringConst::LevelBox;
  static constexpr const char* kStarBoxKey = GameStringConst::StarBox;

  GameConfiguration GameConfig;  // LevelBoxMax and StarBoxMax; set when the map is built
  Platform::Ref<BaseScreen> Screen;
  Platform::Ref<Platform::Text> LevelProcessText, StarProcessText;
  Platform::Ref<Platform::Image> LevelProcess, StarProcess;  // fill bars
  Platform::Ref<Platform::GameObject> LevelBoxOpenBtn, StarBoxOpenBtn;
  int32_t LeveBoxCurrent = 0;  // copies of the stored counters, as last shown
  int32_t StarBoxCurrent = 0;

  void UpdateUI();
  void LevelBoxOpenBtnClick();
  void StarBoxOpenBtnClick();

  // A stored counter; a negative one is read (and kept) as 0.
  static int32_t StoredCount(const char* key);

 protected:
  void Start() override;

 private:
  // The counter's key doubles as the module name reported.
  void OpenFullBox(const char* key, int32_t max, int32_t& current, bool isStarBox);
  void OpenBox(bool isStarBox);
};

}  // namespace Quorrel
