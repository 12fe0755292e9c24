/*
 * Keeps the orb's parts in step with the level and the stock. setAvaliable stores both level
 * numbers and the unlocked state, which setProgress and ShowToast then read, so it should run
 * before them.
 */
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
  // Default stream formatting drops trailing zeros and keeps six significant digits.
  out << value;
  return out.str();
}

void Energy::setAvaliable(int curLevelNumber, int requestLevelNum) {
  CurrentLevelNum = curLevelNumber;
  RequestLevelNum = requestLevelNum;
  // Reaching the required level is enough: with 10 required, level 9 shows the lock and level 10
  // shows the ball.
  avaliable = curLevelNumber >= requestLevelNum;
  Show(Lock, curLevelNumber < requestLevelNum);
  Show(NumeberBg, avaliable);
  Show(energyBall, avaliable);
}

void Energy::setProgress(float currentProgress) {
  // The plus depends on the lock's current visibility, so a level change needs setAvaliable first
  // and setProgress after it.
  Show(Add, !Shown(Lock) && avaliable && currentProgress == 0);
  if (Platform::Text* text = progressText.Get()) text->SetText(FormatNumber(currentProgress));
}

std::string Energy::LevelsLeftText(int levels) {
  return std::to_string(levels) + (levels == 1 ? " level" : " levels") + " left to unlock";
}

void Energy::ShowToast(std::string toast) {
  // At level 9 of 10 the difference is 1, giving the singular text.
  if (!avaliable) toast = LevelsLeftText(RequestLevelNum - CurrentLevelNum);
  Platform::GameObject* box = energyToast.Get();
  if (!box) return;
  auto* shown = box->GetComponent<Platform::Toast>();
  // The Toast is added on first use and found again by later calls.
  if (!shown) {
    shown = &box->AddComponent<Platform::Toast>();
    shown->label = energyToastText;
  }
  shown->Show(std::move(toast));
}

Platform::Vector3 Energy::getBallPosition() const {
  const Platform::GameObject* ball = energyBall.Get();
  return ball ? ball->transform().position() : transform().position();
}

}  // namespace Quorrel
