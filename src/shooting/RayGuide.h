#pragma once
// RayGuide: the aiming tutorials of levels 1 and 2. On a NewbieGuideEvent a hand slides across
// the board (Ray) or up and back (BrokenLine) while the real aim line follows it, with a caption;
// input is locked until the hand has faded.
#include <string>

#include "services/EventManager.h"
#include "services/Events.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

namespace Quorrel::Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class InputDetector;
class Shooter;

class RayGuide : public Platform::Component, public IEventListener<NewbieGuideEvent> {
 public:
  static constexpr const char* kRayCaption = "Drag to aim, release to shoot";
  static constexpr const char* kBrokenLineCaption = "Bounce off walls to drop bubbles";
  static constexpr float kHandScale = 2.0f;
  static constexpr float kPressedScale = 1.5f;

  // --- Set in the scene ---
  Platform::Ref<Quorrel::Shooter> shooter;
  Platform::Ref<InputDetector> inputDetector;
  std::string handTemplate;  // template path of the hand image; its pivot is the fingertip
  Platform::Ref<Platform::Text> guideDesc;

  // --- State ---
  bool startGuide = false;               // the aim line follows the hand
  Platform::Ref<Platform::GameObject> hand;  // made on first use

  void HandleEvent(NewbieGuideEvent evt) override;
  // The hand, made under this object on first use; returns its rectangle.
  Platform::RectTransform* initHandPos();
  void doRay(Platform::Vector3 handPos, Platform::RectTransform& handRect);
  void doBrokenLine(Platform::Vector3 handPos, Platform::RectTransform& handRect);
  // A restart drops the demonstration without giving input back (the restart's pan does that).
  void Cancel();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void endGuide();
  void clearGuide();
  // World x of the screen point a quarter of the way across.
  static float quarterX();
  // The hand's x for the bank shot: the quarter mark, or on boards whose side columns reach low
  // the nearest x towards that side wall from which the line meets the wall before any bubble
  // all the way up and back.
  float bankShotX(Platform::Vector3 handPos, float quarter) const;
  Platform::Sequence start(Platform::RectTransform& handRect);

  Platform::Sequence demo_;
  bool registered_ = false;
};

}  // namespace Quorrel
