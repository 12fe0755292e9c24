#pragma once
// Energy: an orb widget beside the launcher (one for the energy ball, one for the rocket). It
// shows the stock, a lock below the level at which the shot unlocks, a "+" when the stock is
// empty, and a short toast.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toast.h"

namespace Quorrel::Platform {
class CanvasGroup;
class GameObject;
class Text;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class Energy : public Platform::Component {
 public:
  static constexpr float kToastSeconds = Platform::Toast::kSeconds;

  // Set in the scene.
  Platform::Ref<Platform::GameObject> energyBall;  // where collected bubbles fly to
  Platform::Ref<Platform::GameObject> clickRect;   // the tap area; a loaded shot starts at its centre
  Platform::Ref<Platform::GameObject> Lock;
  Platform::Ref<Platform::Text> progressText;
  Platform::Ref<Platform::GameObject> energyToast;
  std::shared_ptr<Platform::Sprite> normalSprite;  // authoring data
  Platform::Ref<Platform::Text> energyToastText;
  Platform::Ref<Platform::CanvasGroup> BoomFillState;  // authoring data
  Platform::Ref<Platform::GameObject> Add;
  Platform::Ref<Platform::GameObject> NumeberBg;

  int32_t CurrentLevelNum = 0;
  int32_t RequestLevelNum = 0;
  bool Avaliable() const { return avaliable; }

  void setAvaliable(int curLevelNumber, int requestLevelNum);
  void setProgress(float currentProgress);
  // A locked orb replaces the text by the levels still to play.
  void ShowToast(std::string toast);
  Platform::Vector3 getBallPosition() const;

  // "3" for 3, "2.5" for 2.5: the stock as the badge shows it.
  static std::string FormatNumber(float value);
  // What a locked control says: "1 level left to unlock", "3 levels left to unlock".
  static std::string LevelsLeftText(int levels);

 private:
  bool avaliable = true;
};

}  // namespace Quorrel
