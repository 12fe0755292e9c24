/*
 * Shows a message and hides it again with a delayed routine that each new message restarts.
 */
#include "platform/ui/Toast.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Quorrel::Platform {

void Toast::Show(std::string message) {
  if (Text* text = label.Get()) text->SetText(std::move(message));
  gameObject().SetActive(true);
  if (pending) StopCoroutine(pending);
  pending = StartCoroutine(hideLater());
}

Routine Toast::hideLater() {
  co_await WaitForSeconds{kSeconds};
  // Cleared so that a later Show does not stop a routine that has run out.
  pending = {};
  gameObject().SetActive(false);
}

}  // namespace Quorrel::Platform
