#pragma once
// TimeDownHelper: the online timer on the persistent start-up object. It counts the seconds the
// game runs, in game time (so not while the application is suspended), up to the day's 30
// minutes, and stores the count each second under "online_time".
//
// A count that reached 30 minutes rests there rather than ending the timer, so when the map
// starts a new day (OnlineRewards::StartDayIfNew sets OnlineTime back to 0) it counts again.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace Quorrel {

class TimeDownHelper : public Platform::Component {
 public:
  static constexpr float kTickSeconds = 1.0f;

  // Seconds played today; written by the timer and by the start of a new day.
  static inline int32_t OnlineTime = 0;

 protected:
  void Start() override;

 private:
  Platform::Routine Tick();
};

}  // namespace Quorrel
