#pragma once
// ConfirmationPopup: asks a yes-or-no question ("Popups/ConfirmationPopup"). Accepting runs the
// stored action, which closes the popup itself; closing it any other way runs nothing.
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

class ConfirmationPopup : public Popup {
 public:
  Platform::Ref<Platform::Text> primaryText;  // the question, wired by the template
  std::function<void()> onAcceptAction;

  void SetInfo(std::string primary, std::function<void()> onAccept);
  void OnAcceptButtonPressed();
};

}  // namespace Quorrel
