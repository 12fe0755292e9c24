#pragma once
// Popup: the component on the root of every popup template. The screen that opens it sets
// ParentScreen; OnOpen fires on the popup's first frame, OnClose when it closes. Subclasses
// override the steps and, as a rule, call the base version first.
//
// Close runs once: it fires OnClose, takes the popup off its screen's stack (fading the panel)
// and then either plays the animator's "Close" state and destroys the popup 0.5 s later, or,
// without an animator, destroys it at once. From the first Close on, the popup's canvas group
// (if it has one) no longer lets its buttons be used, so a tap on a leaving popup does nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/UiEvent.h"

namespace Quorrel::Platform {
class Animator;
}

namespace Quorrel {

class BaseScreen;

class Popup : public Platform::Component {
 public:
  // How long the "Close" state plays before the popup is destroyed.
  static constexpr float kCloseSeconds = 0.5f;

  Platform::Ref<BaseScreen> ParentScreen;  // written by the screen when the popup is created
  Platform::UiEvent<> OnOpen;              // wired by the template
  Platform::UiEvent<> OnClose;             // the template or the opener's code may add listeners
  bool HasDestroy = false;                 // a once-only guard for subclasses

  virtual void Close();

  Platform::Animator* animator() const { return animator_.Get(); }
  bool closing() const { return closing_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Platform::Routine DestroyAfter(float seconds);

  Platform::Ref<Platform::Animator> animator_;  // from the popup object, at creation
  bool closing_ = false;
};

}  // namespace Quorrel
