#pragma once
// Button: a click target with onClick, interactable, and an optional colour tint of a target
// graphic while pressed or disabled. Clicks count only for the primary button, while the button
// and every canvas group above it are interactable. Game buttons with press animations build on
// it or on the pointer interfaces directly.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace Quorrel::Platform {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  enum class Transition { None, ColorTint };

  UiEvent<> onClick;
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Own switch and the canvas groups above.
  bool IsInteractable() const;

  // The graphic tinted by the transition; the Graphic on this object unless set.
  Graphic* targetGraphic();
  void SetTargetGraphic(Graphic* graphic) { target_.Reset(graphic); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Called for an accepted click; the default invokes onClick.
  virtual void Press();

 private:
  void ApplyTint();
  Ref<Graphic> target_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace Quorrel::Platform
