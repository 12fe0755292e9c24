/*
 * Plays a scripted aiming lesson by moving a hand image with a tween sequence and feeding its
 * position to the shooter each frame, so the real aim line is drawn. HandleEvent clears any
 * earlier run, locks input, makes the hand and starts one of two sequences. Both begin with
 * start(), whose callback sets startGuide, the flag that lets Update drive the aim. Completion
 * goes through endGuide, which clears up and unlocks input, while Cancel clears up and leaves the
 * lock alone.
 */
#include "shooting/RayGuide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shooting/GuideCaption.h"
#include "shooting/InputDetector.h"
#include "shooting/Shooter.h"

namespace Quorrel {

using Platform::Ease;
using Platform::Ref;
using Platform::Sequence;
using Platform::Tween;
using Platform::Vector3;

namespace {

constexpr float kFirstPause = 0.5f;
constexpr float kPressSeconds = 0.2f;
constexpr float kFadeSeconds = 0.5f;
// Ray: out to one side, across to the other, a little back.
constexpr float kRayOutSeconds = 1.5f;
constexpr float kRayAcrossSeconds = 3.0f;
constexpr float kRayBackSeconds = 1.0f;
// World units, unlike the durations above: the distance the hand returns after crossing.
constexpr float kRayBack = 0.7f;
// BrokenLine: up, then back down part of the way.
constexpr float kBankUp = 0.8f;
// Measured from the starting height, not from the top, so the hand drops 0.5 from its peak at 0.8.
constexpr float kBankDown = 0.3f;
constexpr float kBankSeconds = 1.0f;
// Places tried between the quarter mark and the screen edge, and heights checked on the way up.
constexpr int kBankTries = 32;
constexpr int kBankHeights = 5;

}  // namespace

void RayGuide::Start() {
  EventManager::RegisterListener<NewbieGuideEvent>(this);
  registered_ = true;
}

void RayGuide::OnDestroy() {
  // A component destroyed before Start has not registered, so the flag keeps the two calls paired.
  if (registered_) EventManager::UnregisterListener<NewbieGuideEvent>(this);
  registered_ = false;
}

float RayGuide::quarterX() {
  const Platform::Camera* camera = Platform::Camera::main();
  if (!camera) return Platform::CanvasUtils::ScreenToWorldPoint({0.25f * Platform::CanvasUtils::ScreenWorldRect().width, 0}).x;
  return camera->ScreenToWorldPoint({0.25f * static_cast<float>(camera->pixelWidth()), 0, 0}).x;
}

float RayGuide::bankShotX(Vector3 handPos, float quarter) const {
  const float from = handPos.x + quarter;
  const Shooter* aim = shooter.Get();
  if (!aim) return from;
  // The sign of the quarter offset picks the wall: negative searches towards the left edge,
  // otherwise towards the right.
  const float edge = quarter < 0 ? aim->leftEdge.x : aim->rightEdge.x;
  auto bounces = [&](float x) {
    for (int k = 0; k < kBankHeights; ++k) {
      // The five samples are 0, 0.2, 0.4, 0.6 and 0.8 above the hand. The way back down stays
      // inside that range, so it needs no samples of its own.
      const float y = handPos.y + kBankUp * static_cast<float>(k) / static_cast<float>(kBankHeights - 1);
      if (!aim->MeetsSideWallFirst({x, y, 0})) return false;
    }
    return true;
  };
  for (int i = 0; i < kBankTries; ++i) {
    // Try 0 is the quarter mark itself and try 31 stops 1/32 of the span short of the edge. Going
    // outwards in order makes the first hit the nearest one.
    const float x = from + (edge - from) * static_cast<float>(i) / static_cast<float>(kBankTries);
    if (bounces(x)) return x;
  }
  // No place on the screen gives a clean bounce (the board reaches the launcher's height at the
  // side): the demonstration still shows the aim moving.
  return from;
}

Platform::RectTransform* RayGuide::initHandPos() {
  if (!hand) {
    Platform::GameObject* made = Platform::Instantiate(handTemplate, &transform());
    if (!made) return nullptr;
    made->transform().SetLocalScale({kHandScale, kHandScale, 1});
    hand = made;
  }
  return &Platform::RectTransform::Of(*hand);
}

void RayGuide::HandleEvent(NewbieGuideEvent evt) {
  if (evt.Type != NewbieGuideType::Ray && evt.Type != NewbieGuideType::BrokenLine) return;
  // A second start (a restart mid-demonstration) begins again from a fresh hand.
  clearGuide();
  Shooter* aim = shooter.Get();
  ShootingScreen* screen = aim ? aim->GameScreen.Get() : nullptr;
  if (screen) screen->LockInput();
  if (InputDetector* detector = inputDetector.Get()) detector->setNewbieGuide(true);
  Platform::RectTransform* handRect = initHandPos();
  if (!handRect) {
    // Without a hand no sequence would run to its end, so the lock and the detector's guide flag
    // are undone here at once.
    endGuide();
    return;
  }
  // World moves of a UI object need its parents placed first.
  handRect->Layout();
  Platform::Transform& t = hand->transform();
  t.SetPosition({evt.position.x, evt.position.y, t.position().z});
  if (aim) aim->setNewbieGuide(true);
  if (evt.Type == NewbieGuideType::Ray) {
    doRay(evt.position, *handRect);
  } else {
    doBrokenLine(evt.position, *handRect);
  }
}

Sequence RayGuide::start(Platform::RectTransform& handRect) {
  Ref<RayGuide> self = this;
  Sequence seq = Sequence::Create();
  seq.AppendInterval(kFirstPause);
  seq.Append(Tween::Scale(handRect.transform(), kPressedScale, kPressSeconds));
  // Runs after 0.7 s (0.5 pause plus 0.2 press), so the aim line stays away until the hand has
  // pressed. The Ref is checked when the callback fires, in case the component is gone by then.
  seq.AppendCallback([self] {
    if (RayGuide* g = self.Get()) g->startGuide = true;
  });
  return seq;
}

void RayGuide::doRay(Vector3 handPos, Platform::RectTransform& handRect) {
  const float a = quarterX();
  SetGuideCaption(guideDesc.Get(), kRayCaption);
  Platform::Transform& t = handRect.transform();
  demo_ = start(handRect);
  demo_.Append(Tween::MoveX(t, handPos.x + a, kRayOutSeconds).SetEase(Ease::InOutQuart));
  // The target mirrors the first stop about world x 0. With the hand at 0 and a quarter mark of
  // -1.4, the stops are -1.4, 1.4 and then 0.7.
  demo_.Append(Tween::MoveX(t, -handPos.x - a, kRayAcrossSeconds).SetEase(Ease::InOutQuart));
  demo_.Append(Tween::MoveX(t, -handPos.x - a - kRayBack, kRayBackSeconds));
  if (Platform::Image* image = handRect.GetComponent<Platform::Image>()) demo_.Append(Tween::Fade(*image, 0, kFadeSeconds));
  Ref<RayGuide> self = this;
  demo_.OnComplete([self] {
    if (RayGuide* g = self.Get()) g->endGuide();
  });
  demo_.SetLink(*this);
}

void RayGuide::doBrokenLine(Vector3 handPos, Platform::RectTransform& handRect) {
  Platform::Transform& t = handRect.transform();
  // Placed before the sequence is built, because only y is animated and x has to stay where the
  // bounce was found.
  t.SetPosition({bankShotX(handPos, quarterX()), handPos.y, t.position().z});
  SetGuideCaption(guideDesc.Get(), kBrokenLineCaption);
  demo_ = start(handRect);
  demo_.Append(Tween::MoveY(t, handPos.y + kBankUp, kBankSeconds).SetEase(Ease::InOutQuart));
  demo_.Append(Tween::MoveY(t, handPos.y + kBankDown, kBankSeconds));
  if (Platform::Image* image = handRect.GetComponent<Platform::Image>()) demo_.Append(Tween::Fade(*image, 0, kFadeSeconds));
  Ref<RayGuide> self = this;
  demo_.OnComplete([self] {
    if (RayGuide* g = self.Get()) g->endGuide();
  });
  demo_.SetLink(*this);
}

void RayGuide::Update() {
  // The hand may already be gone while the flag is set, so both are tested.
  if (!startGuide || !hand) return;
  Shooter* aim = shooter.Get();
  if (!aim) return;
  Vector3 at = hand->transform().position();
  // The hand keeps its own z for drawing; aiming is done in the z 0 plane.
  at.z = 0;
  aim->HandleTouchMove(at, false);
}

void RayGuide::clearGuide() {
  // The sequence is stopped before the hand is destroyed because its tweens move that hand's
  // transform.
  demo_.Kill();
  startGuide = false;
  if (Shooter* aim = shooter.Get()) {
    aim->setNewbieGuide(false);
    // The demonstration's line must not become a shot at the player's first release.
    aim->hitDetected = false;
    aim->HideDots();
  }
  if (InputDetector* detector = inputDetector.Get()) detector->setNewbieGuide(false);
  SetGuideCaption(guideDesc.Get(), "");
  if (Platform::GameObject* made = hand.Get()) Platform::Destroy(made);
  // An empty reference makes initHandPos build a new hand, at full scale and not faded.
  hand.Reset();
}

void RayGuide::endGuide() {
  // Clearing comes before unlocking, so the demonstration's aim is already dropped when the
  // player's input returns.
  clearGuide();
  Shooter* aim = shooter.Get();
  if (ShootingScreen* screen = aim ? aim->GameScreen.Get() : nullptr) screen->UnlockInput();
}

void RayGuide::Cancel() { clearGuide(); }

}  // namespace Quorrel
