#pragma once
// BaseScreen: the one screen component of a scene (the in-level GameScreen, the map's
// LevelScreen). It owns a UI canvas and a stack of open popups, each with the dimming panel put
// behind it when it opened. Popups are templates registered under "Popups/<Name>"; each carries
// a component derived from Popup.
//
// Opening is a routine: OpenPopup returns at once and the popup appears on a later frame, so a
// caller never finds the popup built inside its own call. The two stacks stay paired because
// each open pushes its panel and its popup in one step.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/device/DebugLog.h"
#include "platform/routine/Routine.h"
#include "platform/ui/EventHandlers.h"
#include "services/EventManager.h"
#include "services/Events.h"

namespace Quorrel::Platform {
class Canvas;
}

namespace Quorrel {

class BaseScreen : public Platform::Component, public IEventListener<ProgressNotSavedEvent> {
 public:
  // Shown once per run when the player's progress cannot be saved.
  static constexpr const char* kProgressNotSavedText =
      "Your progress cannot be saved on this device right now. It is kept while the game stays open "
      "and saved as soon as the device allows.";

  using MaskAction = std::function<void(Platform::PointerEventData&)>;
  using OpenedAction = std::function<void(Platform::GameObject&)>;

  // How dark the panel behind a popup gets, and how long it takes to fade in or out.
  static constexpr float kPanelAlpha = 0.859375f;
  static constexpr float kPanelFadeSeconds = 0.2f;
  // Popups draw and take presses above the rest of the screen's UI layer: the interface (order 0)
  // and a tutorial's darkening, hand and caption (orders 50 and 60). Each popup's panel and the
  // popup take the next two orders above the popup below.
  static constexpr int kPopupSortingOrder = 100;

  // The screen's canvas; popups and their panels are parented to it. Set when the scene is built.
  Platform::Ref<Platform::Canvas> Canvas;

  // Open popups and their panels, most recent last. Read-only to others.
  const std::vector<Platform::Ref<Platform::GameObject>>& CurrentPopups() const { return currentPopups; }
  const std::vector<Platform::Ref<Platform::GameObject>>& CurrentPanels() const { return currentPanels; }
  // Any popup on the stack: the screen counts as busy.
  bool HasOpenPopup() const { return !currentPopups.empty(); }

  // Opens the popup template at `popupName` ("Popups/WinPopup"). `onOpened` receives the popup's
  // component of type T after its creation step and before its start step; `maskAction` runs
  // with the pointer event when the dimming panel is tapped (without one the panel swallows taps).
  template <class T>
  void OpenPopup(const std::string& popupName, std::function<void(T&)> onOpened = {}, MaskAction maskAction = {}) {
    StartCoroutine(OpenPopupAsync<T>(popupName, std::move(onOpened), std::move(maskAction)));
  }
  // The same, handing over the popup's object. The two-argument form has the shape screens
  // that also serve the shooting code override, so theirs replaces it rather than competing.
  void OpenPopup(const std::string& popupName, OpenedAction onOpened = {});
  void OpenPopup(const std::string& popupName, OpenedAction onOpened, MaskAction maskAction);

  // Takes the top popup off the stack and fades its panel out; the popup itself is left to its
  // own Close. Null when the stack is empty or the top popup is already gone.
  Platform::GameObject* ClosePopup();
  // Closes the top popup through its own Close.
  void CloseCurrentPopup();

  // The back key (Escape, the phone's Back): the top popup's close button, as if tapped; with no
  // popup open, the screen's own answer (OnBackWithoutPopup). Nothing while a scene fade runs.
  void OnBackPressed();
  // Asks "Do you want to leave the game?" (or `question`) and quits on yes: the back key's
  // answer on a home screen such as the level map.
  void AskBeforeQuitting(std::string question = kLeaveGameQuestion);

  static constexpr const char* kLeaveGameQuestion = "Do you want to leave the game?";

 protected:
  void Start() override;
  void Update() override;
  // The back key still reaches the popups over a paused level.
  bool RunsWhilePaused() const override { return true; }
  // The back key with no popup open; a screen that has nothing to offer ignores it.
  virtual void OnBackWithoutPopup() {}
  void OnEnable() override;
  void OnDisable() override;
  // Opens the alert with kProgressNotSavedText.
  void HandleEvent(ProgressNotSavedEvent evt) override;

  template <class T>
  Platform::Routine OpenPopupAsync(std::string popupName, std::function<void(T&)> onOpened, MaskAction maskAction) {
    OpenedAction typed;
    if (onOpened) {
      typed = [onOpened = std::move(onOpened), popupName](Platform::GameObject& popup) {
        if (T* component = popup.GetComponent<T>()) {
          onOpened(*component);
        } else {
          Platform::Debug::LogError("OpenPopup: the template \"" + popupName +
                                    "\" lacks the popup component the caller asked for");
        }
      };
    }
    return OpenPopupAsync(std::move(popupName), std::move(typed), std::move(maskAction));
  }
  virtual Platform::Routine OpenPopupAsync(std::string popupName, OpenedAction onOpened, MaskAction maskAction);

 private:
  std::vector<Platform::Ref<Platform::GameObject>> currentPopups;
  std::vector<Platform::Ref<Platform::GameObject>> currentPanels;
};

}  // namespace Quorrel
