/*
 * Puts the tip's text on its label and starts, along with the popup, the wait that ends in Close.
 */
#include "screens/AdvisePopup.h"

#include "platform/ui/Text.h"

namespace Quorrel {

using namespace Platform;

void AdvisePopup::SetText(std::string text) {
  if (Text* label = textLabel.Get()) label->SetText(std::move(text));
}

void AdvisePopup::Start() { StartCoroutine(CloseLater()); }

Routine AdvisePopup::CloseLater() {
  co_await WaitForSeconds{kShowSeconds};
  Close();
}

}  // namespace Quorrel
