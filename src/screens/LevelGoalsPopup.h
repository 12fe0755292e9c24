#pragma once
// LevelGoalsPopup: shows the level's goals for a moment when the in-level scene starts, then
// hands over to the new-bubble popup and closes.
#include "board/LevelInfo.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class Text;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

class LevelGoalsPopup : public Popup {
 public:
  static constexpr float kShowSeconds = 1.5f;

  LevelInfo mLevelInfo;  // set by the game screen when it opens the popup
  // --- Set in the template ---
  Platform::Ref<Platform::Text> titleText;
  Platform::Ref<Platform::Transform> goalsRow;  // the goal icons are laid out here when it starts

  void SetGoals(const LevelInfo& levelInfo) { mLevelInfo = levelInfo; }

 protected:
  void Start() override;

 private:
  Platform::Routine handOver();
  void showGoals();
};

}  // namespace Quorrel
