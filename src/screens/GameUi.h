#pragma once
// GameUi: the in-level interface groups around the board. They start hidden, fade in at the end
// of the opening pan, and the booster controls give way to a cancel button while an energy or
// rocket shot is armed.
#include <cstdint>
#include <functional>

#include "board/GameLogicCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {
class CanvasGroup;
class GameObject;
}  // namespace Quorrel::Platform

namespace Quorrel {

class ScoreWidget;

class GameUi : public Platform::Component, public GameLogicScoreDisplay {
 public:
  static constexpr float kShowDelay = 0.1f;
  static constexpr float kFadeSeconds = 0.5f;

  // --- Set in the scene ---
  Platform::Ref<Platform::CanvasGroup> operationUI, energyUI, boostersUI;
  Platform::Ref<Quorrel::ScoreWidget> ScoreWidget;
  Platform::Ref<Platform::GameObject> DailyText;
  Platform::Ref<Platform::GameObject> swapBubbleComponent;
  std::function<void()> cancelAction;  // bound by HiddenEnergyUI
  Platform::Ref<Platform::GameObject> cancelButton;

  void Reset();
  Platform::Routine ShowGameUI();
  void UpdateScore(int32_t score) override;
  void HiddenEnergyUI(std::function<void()> action);
  void ShowEnergyUI();
  void PressCancelButton();
};

}  // namespace Quorrel
