#pragma once
#include "services/GameStringConst.h"
// RatingPopupTemplates: the rating popup "Popups/GradePopup" (a face over five star buttons and
// a rate button, turning into a feedback form) and the thank-you popup "Popups/ThanksPopup", in
// the look of the message popups.
namespace Quorrel {

class RatingPopupTemplates {
 public:
  static constexpr const char* kGradePopup = GameStringConst::GradePopup;
  // Feedback beyond this many characters is not taken.
  static constexpr int kFeedbackCharacterLimit = 2000;

  // Registers both with the current engine.
  static void Register();
};

}  // namespace Quorrel
