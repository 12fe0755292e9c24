/*
 * Shows and hides the control groups by setting their transparency together with their ability to
 * take presses. Reset puts everything away, ShowGameUI brings the groups in after a short delay,
 * and HiddenEnergyUI and PressCancelButton form a pair around a stored cancel action.
 */
#include "screens/GameUi.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/ScoreWidget.h"

namespace Quorrel {

using namespace Platform;

namespace {

// With `usable` false only the transparency changes and the group's input flags stay as they are,
// which is how the boosters group is treated.
void Hide(CanvasGroup* group, bool usable) {
  if (!group) return;
  group->SetAlpha(0);
  if (!usable) return;
  group->interactable = false;
  group->blocksRaycasts = false;
}

void FadeIn(CanvasGroup* group, bool usable) {
  if (!group) return;
  Tween::Fade(*group, 1, GameUi::kFadeSeconds);
  if (!usable) return;
  // Input is enabled as the fade starts, so the group can be pressed before it is fully visible.
  group->interactable = true;
  group->blocksRaycasts = true;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void GameUi::Reset() {
  Hide(boostersUI.Get(), false);
  Hide(operationUI.Get(), true);
  Hide(energyUI.Get(), true);
  SetShown(swapBubbleComponent, false);
  SetShown(cancelButton, false);
}

Routine GameUi::ShowGameUI() {
  co_await WaitForSeconds{kShowDelay};
  FadeIn(boostersUI.Get(), false);
  FadeIn(operationUI.Get(), true);
  FadeIn(energyUI.Get(), true);
  SetShown(swapBubbleComponent, true);
}

void GameUi::UpdateScore(int32_t score) {
  if (Quorrel::ScoreWidget* widget = ScoreWidget.Get()) widget->UpdateProgressBar(score);
}

void GameUi::HiddenEnergyUI(std::function<void()> action) {
  Hide(energyUI.Get(), true);
  SetShown(cancelButton, true);
  cancelAction = std::move(action);
}

void GameUi::ShowEnergyUI() {
  FadeIn(energyUI.Get(), true);
  SetShown(cancelButton, false);
}

void GameUi::PressCancelButton() {
  // The controls are restored before the action runs; an action that arms the UI again then has
  // the last word on what is shown.
  ShowEnergyUI();
  // A copy: the action may re-arm the UI and replace cancelAction.
  if (std::function<void()> action = cancelAction) action();
}

}  // namespace Quorrel
