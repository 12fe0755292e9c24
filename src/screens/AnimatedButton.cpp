#include "screens/AnimatedButton.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/CanvasGroup.h"

namespace Quorrel {

using namespace Platform;

void AnimatedButton::Start() { animator_ = GetComponent<Animator>(); }

void AnimatedButton::OnPointerClick(PointerEventData& eventData) {
  if (!Interactable || eventData.button != 0 || blockInput) return;
  if (!CanvasGroup::IsInteractable(gameObject())) return;
  blockInput = true;
  Press();
  // A sequence rather than a routine: routines stop while the object is inactive, and the block
  // must still lift for a button that is hidden and shown again.
  Ref<AnimatedButton> self = this;
  Sequence::Create()
      .AppendInterval(kBlockSeconds)
      .AppendCallback([self] {
        if (AnimatedButton* button = self.Get()) button->blockInput = false;
      })
      .SetLink(*this);
}

void AnimatedButton::Press() {
  if (!isActiveAndEnabled()) return;
  if (Animator* a = animator_.Get()) a->SetTrigger("Pressed");
  StartCoroutine(InvokeClick());
}

Routine AnimatedButton::InvokeClick() {
  co_await WaitForSeconds{kClickDelay};
  onClick.Invoke();
}

}  // namespace Quorrel
