#pragma once
// AlertPopup: a message with one button ("Popups/AlertPopup"); the button and the close button
// both close it.
#include <string>

#include "platform/core/Ref.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

class AlertPopup : public Popup {
 public:
  Platform::Ref<Platform::Text> textLabel;  // wired by the template

  void SetText(std::string text);
  void OnButtonPressed() { Close(); }
  void OnCloseButtonPressed() { Close(); }
};

}  // namespace Quorrel
