#include "shooting/Energy.h"

#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace Quorrel {

namespace {

void Show(const Platform::Ref<Platform::GameObject>& object, bool show) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(show);
}

bool Shown(const Platform::Ref<Platform::GameObject>& object) {
  const Platform::GameObject* o = object.Get();
  return o && o->activeSelf();
}

}  // namespace

std::string Energy::FormatNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void Energy::setAvaliable(int curLevelNumber, int requestLevelNum) {
  CurrentLevelNum = curLevelNumber;
  RequestLevelNum = requestLevelNum;
  avaliable = curLevelNumber >= requestLevelNum;
  Show(Lock, curLevelNumber < requestLevelNum);
  Show(NumeberBg, avaliable);
  Show(energyBall, avaliable);
}

void Energy::setProgress(float currentProgress) {
  Show(Add, !Shown(Lock) && avaliable && currentProgress == 0);
  if (Platform::Text* text = progressText.Get()) text->SetText(FormatNumber(currentProgress));
}

void Energy::ShowToast(std::string toast) {
  if (!avaliable) toast = std::to_string(RequestLevelNum - CurrentLevelNum) + kLevelsLeftSuffix;
  if (Platform::Text* text = energyToastText.Get()) text->SetText(toast);
  Show(energyToast, true);
  // A newer toast gets its full time on screen.
  if (toastRoutine) StopCoroutine(toastRoutine);
  toastRoutine = StartCoroutine(hideToastLater());
}

Platform::Routine Energy::hideToastLater() {
  co_await Platform::WaitForSeconds{kToastSeconds};
  toastRoutine = {};
  Show(energyToast, false);
}

Platform::Vector3 Energy::getBallPosition() const {
  const Platform::GameObject* ball = energyBall.Get();
  return ball ? ball->transform().position() : transform().position();
}

}  // namespace Quorrel
