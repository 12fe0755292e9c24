#pragma once
// The screen fixture with the rating popups registered, the build settings a test chooses, and
// finished HTTP requests delivered each frame as the app delivers them.
#include <string>

#include "services/GameSettings.h"
#include "platform/net/Http.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/GradePopup.h"
#include "screens/PopupTemplates.h"
#include "screens/RatingPopupTemplates.h"
#include "support/ScreenFixture.h"

namespace Quorrel::Testing {

class RatingFixture : public ScreenFixture {
 protected:
  static constexpr const char* kProductId = "0a1b2c3d4e5f60718293a4b5";

  RatingFixture() {
    PopupTemplates::Register();
    RatingPopupTemplates::Register();
    world.engine().AddFramePoller(&Platform::Http::Poll);
    UseEndpoint("https://127.0.0.1:9");
  }
  ~RatingFixture() override { GameSettings::SetCurrent(GameSettings{}); }

  static void UseEndpoint(std::string endpoint) {
    GameSettings settings;
    settings.feedbackEndpoint = std::move(endpoint);
    settings.productId = kProductId;
    GameSettings::SetCurrent(settings);
  }

  Platform::GameObject* Top() const {
    return screen->CurrentPopups().empty() ? nullptr : screen->CurrentPopups().back().Get();
  }
  template <class T>
  T* TopAs() const {
    Platform::GameObject* top = Top();
    return top ? top->GetComponent<T>() : nullptr;
  }

  // The star button for `n` stars on the rating popup.
  static Platform::GameObject& StarButton(GradePopup& popup, int n) {
    return popup.transform().Find(std::string("Panel/RatePanel/") + GradePopup::kStarNames[n - 1])->gameObject();
  }

  // The popup's round button with the word under it, or its close button for "close".
  static Platform::GameObject* Button(Platform::GameObject& popup, const std::string& word) {
    for (AnimatedButton* b : popup.GetComponentsInChildren<AnimatedButton>(true)) {
      Platform::GameObject& go = b->gameObject();
      if (word == "close" && go.name() == "CloseButton") return &go;
      if (Platform::Transform* label = go.transform().Find("Word"))
        if (label->gameObject().GetComponent<Platform::Text>()->text() == word) return &go;
    }
    return nullptr;
  }
};

}  // namespace Quorrel::Testing
