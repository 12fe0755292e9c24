#include "screens/ConfirmationPopup.h"

#include "platform/ui/Text.h"

namespace Quorrel {

void ConfirmationPopup::SetInfo(std::string primary, std::function<void()> onAccept) {
  if (Platform::Text* label = primaryText.Get()) label->SetText(std::move(primary));
  onAcceptAction = std::move(onAccept);
}

void ConfirmationPopup::OnAcceptButtonPressed() {
  // A copy: the action usually closes, and so destroys, this popup.
  std::function<void()> action = onAcceptAction;
  if (action) action();
}

}  // namespace Quorrel
