#include "screens/BaseScreen.h"

#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/time/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/AlertPopup.h"
#include "screens/AnimatedButton.h"
#include "screens/ConfirmationPopup.h"
#include "screens/Extensions.h"
#include "screens/Popup.h"
#include "screens/PopupTemplates.h"
#include "screens/Transition.h"
#include "services/SoundPlayer.h"

namespace Quorrel {

using namespace Platform;

namespace {

// A canvas of its own on `object`, drawn and hit-tested at `order` of the UI layer.
void OnOwnSortingOrder(GameObject& object, int order) {
  Platform::Canvas* own = object.GetComponent<Platform::Canvas>();
  if (!own) own = &object.AddComponent<Platform::Canvas>();
  own->overrideSorting = true;
  own->sortingLayer = SortingLayer::UI;
  own->sortingOrder = order;
}

}  // namespace

void BaseScreen::Start() { SoundPlayer::Initialize(); }

void BaseScreen::Update() {
  if (Input::GetBackDown()) OnBackPressed();
}

void BaseScreen::OnBackPressed() {
  // The scene being left stays as it is behind the fade.
  if (Transition::canvasObject) return;
  if (currentPopups.empty()) {
    OnBackWithoutPopup();
    return;
  }
  GameObject* top = currentPopups.back().Get();
  AnimatedButton* button = nullptr;
  if (top)
    for (AnimatedButton* candidate : top->GetComponentsInChildren<AnimatedButton>())
      if (candidate->name() == PopupTemplates::kCloseButtonName) button = candidate;
  // A popup without a close button (the level-start popups) goes away on its own.
  if (!button) return;
  // Through the button's own click: it plays its press, and what the button refuses (blocked
  // after a click, not interactable) the key cannot do either.
  PointerEventData click;
  click.pointerPress = &button->gameObject();
  button->OnPointerClick(click);
}

void BaseScreen::AskBeforeQuitting(std::string question) {
  std::function<void(ConfirmationPopup&)> opened = [question](ConfirmationPopup& popup) {
    Ref<ConfirmationPopup> asking = &popup;
    popup.SetInfo(question, [asking] {
      if (ConfirmationPopup* p = asking.Get()) p->Close();
      if (Engine* engine = Engine::Current()) engine->Quit();
    });
  };
  OpenPopup<ConfirmationPopup>(PopupTemplates::kConfirmationPopup, opened);
}

void BaseScreen::OnEnable() { EventManager::RegisterListener<ProgressNotSavedEvent>(this); }

void BaseScreen::OnDisable() { EventManager::UnregisterListener<ProgressNotSavedEvent>(this); }

void BaseScreen::HandleEvent(ProgressNotSavedEvent) {
  OpenPopup<AlertPopup>(PopupTemplates::kAlertPopup, [](AlertPopup& alert) { alert.SetText(kProgressNotSavedText); });
}

void BaseScreen::OpenPopup(const std::string& popupName, OpenedAction onOpened) {
  StartCoroutine(OpenPopupAsync(popupName, std::move(onOpened), MaskAction{}));
}

void BaseScreen::OpenPopup(const std::string& popupName, OpenedAction onOpened, MaskAction maskAction) {
  StartCoroutine(OpenPopupAsync(popupName, std::move(onOpened), std::move(maskAction)));
}

Routine BaseScreen::OpenPopupAsync(std::string popupName, OpenedAction onOpened, MaskAction maskAction) {
  // Templates are built in code, so the load is ready at once; the popup still waits for the
  // next frame, as an asynchronous load would, so that it is never built inside its opener's
  // call (a button handler, another popup's Close).
  co_await NextFrame{};
  if (!Templates::Has(popupName)) {
    Debug::LogError("OpenPopup: no popup template is registered at \"" + popupName + "\"");
    co_return;
  }

  Platform::Canvas* canvas = Canvas.Get();
  if (!canvas) {
    Debug::LogError("OpenPopup \"" + popupName + "\": the screen \"" + name() + "\" has no canvas");
    co_return;
  }
  Transform& parent = canvas->transform();
  const int order = kPopupSortingOrder + 2 * static_cast<int>(currentPopups.size());

  GameObject& panel = GameObject::Create("Panel", &parent);
  // The dimming fades in and out over a paused level as the popup does.
  panel.SetRunsWhilePaused(true);
  OnOwnSortingOrder(panel, order);
  RectTransform& panelRect = RectTransform::Of(panel);
  panelRect.Stretch();
  panelRect.SetPivot({0.5f, 0.5f});
  Image& shade = panel.AddComponent<Image>();
  shade.SetColor(Color::Clear());
  if (maskAction) {
    EventTrigger& trigger = panel.AddComponent<EventTrigger>();
    Extensions::AddEventTriggerListener(trigger, EventTriggerType::PointerClick, std::move(maskAction));
  }
  currentPanels.emplace_back(&panel);
  Tween::Fade(shade, kPanelAlpha, kPanelFadeSeconds);

  GameObject* popup = Instantiate(popupName, &parent);
  if (!popup) co_return;
  OnOwnSortingOrder(*popup, order + 1);
  if (Popup* component = popup->GetComponent<Popup>()) {
    component->ParentScreen = this;
  } else {
    Debug::LogError("OpenPopup: the template \"" + popupName + "\" has no Popup component on its root");
  }
  if (onOpened) onOpened(*popup);
  currentPopups.emplace_back(popup);
}

GameObject* BaseScreen::ClosePopup() {
  if (currentPopups.empty()) return nullptr;
  Ref<GameObject> top = currentPopups.back();
  currentPopups.pop_back();
  if (!top) return nullptr;

  if (!currentPanels.empty()) {
    Ref<GameObject> panel = currentPanels.back();
    currentPanels.pop_back();
    if (GameObject* p = panel.Get()) {
      if (Image* shade = p->GetComponent<Image>()) {
        // The fade-in may still be running; the fade-out takes over from wherever it got to.
        Tween::KillTweensOf(*shade);
        Tween::Fade(*shade, 0.0f, kPanelFadeSeconds).OnComplete([panel] {
          if (GameObject* g = panel.Get()) Destroy(g);
        });
      } else {
        Destroy(p);
      }
    }
  }
  return top.Get();
}

void BaseScreen::CloseCurrentPopup() {
  if (currentPopups.empty()) return;
  GameObject* top = currentPopups.back().Get();
  if (!top) return;
  if (Popup* popup = top->GetComponent<Popup>()) popup->Close();
}

}  // namespace Quorrel
