/*
 * Puts the caller's message on the label if the label exists.
 */
#include "screens/AlertPopup.h"

#include "platform/ui/Text.h"

namespace Quorrel {

void AlertPopup::SetText(std::string text) {
  if (Platform::Text* label = textLabel.Get()) label->SetText(std::move(text));
}

}  // namespace Quorrel
