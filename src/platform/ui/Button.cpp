/*
 * Turns pointer events into a tint on a graphic and a call to Press(). Down and up change pressed_
 * and go through ApplyTint(), where being non-interactable outranks being pressed; a click tests
 * interactability afresh when it arrives.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Quorrel::Platform {

void Button::SetInteractable(bool value) {
  interactable_ = value;
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::IsInteractable(gameObject()); }

Graphic* Button::targetGraphic() {
  if (!target_) target_.Reset(GetComponent<Graphic>());
  return target_.Get();
}

void Button::ApplyTint() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else
    g->SetTint(pressed_ ? pressedColor : normalColor);
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
  // OnEnable() tints from this flag, so a press kept here would come back as pressedColor.
  // ApplyTint() is bypassed below so the graphic ends in normalColor even when not interactable.
  pressed_ = false;
  if (Graphic* g = targetGraphic(); g && transition == Transition::ColorTint) g->SetTint(normalColor);
}

void Button::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData& eventData) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0 || !IsInteractable()) return;
  Press();
}

void Button::Press() { onClick.Invoke(); }

}  // namespace Quorrel::Platform
