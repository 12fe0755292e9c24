#pragma once
// OnlineBoxInfo: the treasure box on the level map for the online-time rewards. It shows the
// countdown "mm:ss" to the next reward, or a collect look while a reward waits; a press opens
// the reward popup (or, off the network, a tip to go online). It is shown once level 4 is
// unlocked and goes away for the day once the 30-minute reward has been collected.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

class BaseScreen;

class OnlineBoxInfo : public Platform::Component, public IEventListener<OnlineRewardReceivedStateEvent> {
 public:
  static constexpr const char* kOnlineBoxPopup = GameStringConst::OnlineBoxPopup;
  static constexpr const char* kOfflineTip = "Open the network to get free rewards";
  static constexpr float kRefreshSeconds = 1.0f;

  Platform::Ref<BaseScreen> Screen;                  // the map screen the popups open from
  Platform::Ref<Platform::GameObject> Box;           // the box picture
  Platform::Ref<Platform::GameObject> ClaimTransform;  // the collect look
  Platform::Ref<Platform::GameObject> TimeTransForm;   // the countdown look
  Platform::Ref<Platform::Text> TimeDownText;
  int32_t CanReceivedTime = 0;  // latest threshold reached; kept with "online_reward_can_received"
  bool isReceivedState = false;  // a reward waits to be collected

  void HandleEvent(OnlineRewardReceivedStateEvent evt) override;
  // The box pressed.
  void OpenBox();
  // One refresh step: whether a reward waits, and the countdown.
  void Refresh();
  void ChangeState();
  void UpdateTimerText();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Routine RefreshEverySecond();
  // Every reward of the day collected.
  static bool AllCollected();
  // Takes the box off the map for the rest of this map's life.
  void Remove();
  bool registered = false;
  bool removed = false;
};

}  // namespace Quorrel
