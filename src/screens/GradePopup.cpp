#include "screens/GradePopup.h"

#include <nlohmann/json.hpp>

#include "platform/device/Clock.h"
#include "platform/device/Uuid.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/BaseScreen.h"
#include "screens/NetFactroy.h"
#include "screens/WinPopup.h"
#include "services/GameSettings.h"
#include "services/Log.h"

namespace Quorrel {

using namespace Platform;

namespace {

// A JSON string with the standard escaping; bytes that are not UTF-8 become U+FFFD rather than
// breaking the document.
std::string JsonString(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void GradePopup::Start() {
  Popup::Start();
  PlayerPrefs::SetInt(WinPopup::kRateStateKeyPrefix + Clock::ShortDateString(), 1);
}

void GradePopup::OnStarPressed(std::string_view pressedName) {
  int32_t n = 0;
  for (int32_t i = 0; i < 5; ++i)
    if (pressedName == kStarNames[i]) n = i + 1;
  if (n == 0) return;
  Image* stars[] = {star1.Get(), star2.Get(), star3.Get(), star4.Get(), star5.Get()};
  for (int32_t i = 0; i < 5; ++i)
    if (stars[i]) stars[i]->SetSprite(i < n ? activeStarSprite : disabledStarSprite);
  if (Image* face = eMojiFace.Get(); face && static_cast<size_t>(n) <= emojiList.size()) face->SetSprite(emojiList[n - 1]);
  starCount = n;
}

void GradePopup::OnRateButtonPressed() {
  if (closing()) return;
  PlayerPrefs::SetInt(kRatedKey, 1);
  if (starCount == 5) {
    Close();
    return;
  }
  Show(ratePanel.Get(), false);
  Show(inputPanel.Get(), true);
  if (Text* title = titleText.Get()) title->SetText(kImproveTitle);
  if (InputField* field = InputContent.Get()) field->ActivateInputField();
}

void GradePopup::OnSubmitButtonPressed() {
  // One feedback per popup, however often the button is tapped while it leaves.
  if (closing() || submitted_) return;
  submitted_ = true;
  // Start-up makes the id; a store that lost it gets a new one in the same form.
  if (PlayerPrefs::GetString(kUserIdKey).empty()) PlayerPrefs::SetString(kUserIdKey, Uuid::NewN());
  const InputField* field = InputContent.Get();
  const std::string document = FeedbackDocument(GameSettings::Current().productId,
                                                PlayerPrefs::GetString(kUserIdKey), starCount,
                                                field ? field->text() : std::string());
  Log::Info("请求参数为：" + document);
  NetFactroy::GetInstant().Post(FeedbackUrl(), document);

  Ref<BaseScreen> screen = ParentScreen;
  Close();
  if (BaseScreen* s = screen.Get()) s->OpenPopup(kThanksPopup);
}

std::string GradePopup::FeedbackDocument(std::string_view productId, std::string_view userId, int32_t score,
                                         std::string_view desc) {
  return "{\"product_id\":" + JsonString(productId) + ",\"user_id\":" + JsonString(userId) +
         ",\"score\":" + JsonString(std::to_string(score)) + ",\"desc\":" + JsonString(desc) + "}";
}

std::string GradePopup::FeedbackUrl() {
  const std::string& endpoint = GameSettings::Current().feedbackEndpoint;
  // Before start-up publishes the settings there is nowhere to send to.
  return endpoint.empty() ? std::string() : endpoint + kFeedbackPath;
}

void GradePopup::Show(CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

}  // namespace Quorrel
