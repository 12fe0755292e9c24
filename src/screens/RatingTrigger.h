#pragma once
// RatingTrigger: when to ask for a rating. The level map's screen carries it: when the map
// opens on a day the player has won at least kWinsBeforeAsking levels, the rating popup has not
// been shown yet that day and the player has never pressed rate, it opens "Popups/GradePopup"
// once the map has settled and no other popup is open. So a player is asked at most once a day,
// only after a good run, never in the middle of a level, and never again after rating.
#include "platform/routine/Routine.h"
#include "platform/core/Component.h"

namespace Quorrel {

class RatingTrigger : public Platform::Component {
 public:
  static constexpr int kWinsBeforeAsking = 3;
  // After the scene's fade-in, so the popup does not open under the transition.
  static constexpr float kSettleSeconds = 1.0f;

  // Whether today's record calls for the rating popup (reads the store).
  static bool ShouldAsk();

 protected:
  void Start() override;

 private:
  Platform::Routine AskWhenFree();
};

}  // namespace Quorrel
