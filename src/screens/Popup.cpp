#include "screens/Popup.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/BaseScreen.h"

namespace Quorrel {

using namespace Platform;

void Popup::Awake() {
  // A popup opened over a paused level (the pause popup, what it asks) opens and closes as usual.
  gameObject().SetRunsWhilePaused(true);
  animator_ = GetComponent<Animator>();
  HasDestroy = false;
}

void Popup::Start() { OnOpen.Invoke(); }

void Popup::Close() {
  // A second Close would take the next popup off the screen's stack.
  if (closing_) return;
  closing_ = true;
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->interactable = false;

  OnClose.Invoke();
  if (BaseScreen* screen = ParentScreen.Get()) screen->ClosePopup();
  if (!IsAlive()) return;  // an OnClose listener destroyed the popup already

  Animator* a = animator_.Get();
  if (a && a->isActiveAndEnabled()) {
    a->Play("Close");
    StartCoroutine(DestroyAfter(kCloseSeconds));
  } else {
    DestroyImmediate(&gameObject());
  }
}

Routine Popup::DestroyAfter(float seconds) {
  co_await WaitForSeconds{seconds};
  DestroyImmediate(&gameObject());
}

}  // namespace Quorrel
