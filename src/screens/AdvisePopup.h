#pragma once
// AdvisePopup: a short tip ("Popups/AdvisePopup") that closes itself 1.5 s after it appears;
// its buttons close it sooner. It does not fire OnOpen.
#include <string>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

class AdvisePopup : public Popup {
 public:
  static constexpr float kShowSeconds = 1.5f;

  Platform::Ref<Platform::Text> textLabel;  // wired by the template

  void SetText(std::string text);
  void OnButtonPressed() { Close(); }
  void OnCloseButtonPressed() { Close(); }

 protected:
  // Replaces the Popup start step rather than extending it: the tip has no open event.
  void Start() override;

 private:
  Platform::Routine CloseLater();
};

}  // namespace Quorrel
