#pragma once
// AnimatedButton: the button of every screen and popup. An accepted click plays the "Pressed"
// animation and fires onClick 0.1 s later, so the player sees the press before anything opens
// or closes; further clicks are ignored for 0.5 s after an accepted one.
//
// A click counts when Interactable is set, the canvas groups above let controls be used, the
// pointer is the primary button and the button is not blocked. A button that is inactive when
// pressed still blocks for 0.5 s but fires nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace Quorrel::Platform {
class Animator;
}

namespace Quorrel {

class AnimatedButton : public Platform::Component, public Platform::IPointerClickHandler {
 public:
  using ButtonClickedEvent = Platform::UiEvent<>;

  static constexpr float kClickDelay = 0.1f;
  static constexpr float kBlockSeconds = 0.5f;

  bool Interactable = true;
  ButtonClickedEvent onClick;  // listeners bound by the template or by code

  void OnPointerClick(Platform::PointerEventData& eventData) override;
  // Plays the press and fires onClick after kClickDelay, when the button is active.
  void Press();

  bool IsInputBlocked() const { return blockInput; }
  Platform::Animator* animator() const { return animator_.Get(); }

 protected:
  void Start() override;

 private:
  Platform::Routine InvokeClick();

  Platform::Ref<Platform::Animator> animator_;  // from the button object, when it starts
  bool blockInput = false;                     // set for kBlockSeconds after an accepted click
};

}  // namespace Quorrel
