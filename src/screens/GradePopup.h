#pragma once
// GradePopup: "Popups/GradePopup", the rating popup. The player picks one to five stars (five
// when untouched); rating five closes it, fewer turns it into a feedback form whose text is
// posted with the star count and the player id, after which the thank-you popup opens. The post
// is never awaited: a lost feedback is lost silently and the thank-you popup shows regardless.
//
// Opening it marks today as a day the popup was shown; pressing rate marks the rating as given.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "screens/Popup.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class CanvasGroup;
class Image;
class InputField;
struct Sprite;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class GradePopup : public Popup {
 public:
  static constexpr const char* kThanksPopup = GameStringConst::ThanksPopup;
  static constexpr const char* kRatedKey = GameStringConst::RatedGrade;
  static constexpr const char* kUserIdKey = GameStringConst::UserId;  // written by start-up, read here
  static constexpr const char* kImproveTitle = "Tell us how to improve";
  static constexpr const char* kFeedbackPath = "/api/v1/feedback";
  // The names of the five star buttons, one star to five.
  static constexpr const char* kStarNames[5] = {"OneStar", "TwoStar", "ThreeStar", "FourStar", "FiveStar"};

  // All set by the template.
  Platform::Ref<Platform::Image> star1, star2, star3, star4, star5;
  Platform::Ref<Platform::Image> eMojiFace;
  std::shared_ptr<Platform::Sprite> disabledStarSprite, activeStarSprite;
  Platform::Ref<Platform::Text> titleText;
  Platform::Ref<Platform::InputField> InputContent;
  Platform::Ref<Platform::CanvasGroup> ratePanel, inputPanel;
  std::vector<std::shared_ptr<Platform::Sprite>> emojiList;  // index 0 for one star … 4 for five
  int32_t starCount = 5;

  // A star button fired; `pressedName` is the name of the element that took the press.
  void OnStarPressed(std::string_view pressedName);
  void OnRateButtonPressed();
  void OnSubmitButtonPressed();

  // The request body: {"product_id":…,"user_id":…,"score":…,"desc":…}, every value a JSON
  // string with standard escaping, no white space.
  static std::string FeedbackDocument(std::string_view productId, std::string_view userId, int32_t score,
                                      std::string_view desc);
  // Where feedback goes: the build's endpoint and the feedback path.
  static std::string FeedbackUrl();

 protected:
  void Start() override;

 private:
  static void Show(Platform::CanvasGroup* group, bool shown);
  bool submitted_ = false;
};

}  // namespace Quorrel
