/*
 * Runs one tutorial step at a time: an event starts a short delay, after which input is locked,
 * the pointing hand starts to bob and the step for the event's type puts the spotlight on a
 * launcher control. Each step gives up through restore() when a piece it needs is absent, so the
 * lock taken in GuideAni is released again. Cancel() can come at any moment, during the delay or
 * with the spotlight up.
 */
#include "shooting/OperateGuide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/CircleMaskGuide.h"
#include "shooting/InputDetector.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/Shooter.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::Ref;
using Platform::Vector3;

namespace {

constexpr float kBobScale = 0.85f;
constexpr float kBobSeconds = 0.45f;

ShootingScreen* ScreenOf(const Shooter* aim) { return aim ? aim->GameScreen.Get() : nullptr; }

}  // namespace

void OperateGuide::Awake() {
  // The search starts at the parent, and a canvas already set in the scene is kept.
  if (Platform::Transform* parent = transform().parent())
    if (!canvas) canvas = parent->gameObject().GetComponentInParent<Platform::Canvas>();
}

void OperateGuide::Start() {
  // Taken before the listener is registered, so no guide event handled here can have moved the
  // hand yet.
  if (GameObject* pointer = clickHand.Get()) handHome_ = Platform::RectTransform::Of(*pointer).anchoredPosition();
  EventManager::RegisterListener<NewbieOperateGuideEvent>(this);
  registered_ = true;
}

void OperateGuide::OnDestroy() {
  // Start may not have run when the object is destroyed; the flag keeps an unregistered listener
  // from being removed.
  if (registered_) EventManager::UnregisterListener<NewbieOperateGuideEvent>(this);
  registered_ = false;
}

CircleMaskGuide* OperateGuide::mask() const { return GetComponent<CircleMaskGuide>(); }

void OperateGuide::HandleEvent(NewbieOperateGuideEvent evt) {
  // A second event arriving during the delay replaces the first, so two steps don't start
  // together.
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(GuideAni(evt));
}

Platform::Routine OperateGuide::GuideAni(NewbieOperateGuideEvent evt) {
  co_await Platform::WaitForSeconds{kStartDelay};
  // The delay is the routine's one suspension. Past it the handle is cleared, so HandleEvent and
  // Cancel don't try to stop a routine that has nothing left to wait for.
  running_ = {};
  Shooter* aim = shooter.Get();
  if (ShootingScreen* screen = ScreenOf(aim)) {
    screen->LockInput();
    screen->SetShowingGuideMask(true);
  }
  if (aim) aim->SetInputEnabled(false);
  if (InputDetector* detector = inputDetector.Get()) detector->setNewbieGuide(true);
  if (GameObject* pointer = clickHand.Get()) {
    pointer->SetActive(true);
    // The bob loops without end, so an earlier one must be killed and the scale put back to 1
    // first; otherwise the new tween would start from whatever size the old one had reached. It
    // swings between 1 and 0.85, 0.45 seconds each way.
    handBob_.Kill();
    pointer->transform().SetLocalScale({1, 1, 1});
    handBob_ = Platform::Tween::Scale(pointer->transform(), kBobScale, kBobSeconds)
                   .SetEase(Platform::Ease::InOutSine)
                   .SetLoops(-1, Platform::LoopType::Yoyo);
  }

  switch (evt.Type) {
    case NewbieGuideType::RocketGuide: doRocketGuide(evt.position); break;
    case NewbieGuideType::EnergyGuide: doEnergyGuide(evt.position); break;
    case NewbieGuideType::ExchangeBubble: doExchangeBubble(); break;
    default: restore(); break;  // no other kind is taught this way
  }
}

void OperateGuide::pointHandAt(Vector3 position) {
  GameObject* pointer = clickHand.Get();
  if (!pointer) return;
  Platform::RectTransform::Of(*pointer).Layout();
  // Takes x and y from the target but keeps the hand's own depth.
  pointer->transform().SetPosition({position.x, position.y, pointer->transform().position().z});
}

void OperateGuide::setCaption(const char* text) {
  if (CircleMaskGuide* spotlight = mask()) spotlight->SetCaption(text);
}

void OperateGuide::doEnergyGuide(Vector3 position) {
  guideToOrb(&PlayerBubbles::energyObject, CircleMaskType::Energy, &PlayerBubbles::CreateEnergyBubble, kEnergyCaption,
             position);
}

void OperateGuide::doRocketGuide(Vector3 position) {
  guideToOrb(&PlayerBubbles::rocketObject, CircleMaskType::Rocket, &PlayerBubbles::CreateRocketBubble, kRocketCaption,
             position);
}

// One body serves both orbs: `orbOf` selects the launcher field that holds the orb, and `load` the
// method the tap runs.
void OperateGuide::guideToOrb(Ref<GameObject> PlayerBubbles::*orbOf, CircleMaskType maskType,
                              void (PlayerBubbles::*load)(), const char* caption, Vector3 position) {
  Shooter* aim = shooter.Get();
  if (aim) aim->setNewbieGuide(true);
  PlayerBubbles* launcher = aim ? aim->PlayerBubbles.Get() : nullptr;
  GameObject* orb = launcher ? (launcher->*orbOf).Get() : nullptr;
  CircleMaskGuide* spotlight = mask();
  Platform::Canvas* above = canvas.Get();
  // Without the spotlight there is nothing to tap: the player gets the game back at once.
  if (!orb || !spotlight || !above) {
    restore();
    return;
  }
  // The tap loads the orb's shot exactly as a tap on the orb would, stock and purchase included.
  Ref<PlayerBubbles> ref = launcher;
  // The tap comes later, so the callback holds a Ref and checks that the launcher still exists.
  spotlight->guide(*above, Platform::RectTransform::Of(*orb), maskType, [ref, load] {
    if (PlayerBubbles* l = ref.Get()) (l->*load)();
  });
  setCaption(caption);
  pointHandAt(position);
}

void OperateGuide::doExchangeBubble() {
  Shooter* aim = shooter.Get();
  if (aim) aim->setNewbieGuide(true);
  PlayerBubbles* launcher = aim ? aim->PlayerBubbles.Get() : nullptr;
  Platform::RectTransform* slot = launcher ? launcher->secondaryBubblePivot.Get() : nullptr;
  CircleMaskGuide* spotlight = mask();
  Platform::Canvas* above = canvas.Get();
  if (!slot || !spotlight || !above) {
    restore();
    return;
  }
  // The size is recorded once. A second swap step before Cancel would otherwise store the widened
  // 300 by 300 as the original.
  if (!widenedSwapArea_) {
    swapAreaSize_ = slot->sizeDelta();
    widenedSwapArea_ = true;
  }
  slot->SetSizeDelta({kSwapTapSize, kSwapTapSize});
  if (GameObject* pointer = clickHand.Get()) Platform::RectTransform::Of(*pointer).SetAnchoredPosition(handHome_);
  Ref<OperateGuide> self = this;
  spotlight->guide(*above, *slot, CircleMaskType::SwapBubble, [self] {
    if (OperateGuide* g = self.Get()) g->restore();
  });
}

// Undoes the locks GuideAni took, one for one, and stops the hand's bob. The widened swap slot is
// left alone; Cancel gives it its size back.
void OperateGuide::restore() {
  Shooter* aim = shooter.Get();
  if (ShootingScreen* screen = ScreenOf(aim)) {
    screen->UnlockInput();
    screen->SetShowingGuideMask(false);
  }
  if (aim) aim->SetInputEnabled(true);
  if (InputDetector* detector = inputDetector.Get()) detector->setNewbieGuide(false);
  handBob_.Kill();
  // Shooter.isNewbieGuide stays set: the top bar no longer fades while aiming, for the rest of the level.
}

void OperateGuide::Cancel() {
  if (running_) StopCoroutine(running_);
  running_ = {};
  handBob_.Kill();
  if (CircleMaskGuide* spotlight = mask()) spotlight->Hide();
  Shooter* aim = shooter.Get();
  if (ShootingScreen* screen = ScreenOf(aim)) screen->SetShowingGuideMask(false);
  if (InputDetector* detector = inputDetector.Get()) detector->setNewbieGuide(false);
  if (aim) aim->setNewbieGuide(false);
  // swapAreaSize_ means something only while the flag is set; without the check an unrecorded size
  // would be written to the slot.
  if (widenedSwapArea_) {
    PlayerBubbles* launcher = aim ? aim->PlayerBubbles.Get() : nullptr;
    if (Platform::RectTransform* slot = launcher ? launcher->secondaryBubblePivot.Get() : nullptr)
      slot->SetSizeDelta(swapAreaSize_);
    widenedSwapArea_ = false;
  }
}

}  // namespace Quorrel
