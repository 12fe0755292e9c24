#pragma once
// OperateGuide: the operation tutorials. Level 3 teaches the bubble swap, level 4 the energy
// ball, level 8 the rocket: on a NewbieOperateGuideEvent the screen is darkened but for a
// spotlight on the control (CircleMaskGuide, on the same object), a hand points at it, and a tap
// inside does what a tap on the control does. Input stays locked until the tutorial ends.
#include <cstdint>

#include "services/EventManager.h"
#include "services/Events.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace Quorrel::Platform {
class Canvas;
class GameObject;
}  // namespace Quorrel::Platform

namespace Quorrel {

class CircleMaskGuide;
class InputDetector;
class PlayerBubbles;
class Shooter;
enum class CircleMaskType : int32_t;

class OperateGuide : public Platform::Component, public IEventListener<NewbieOperateGuideEvent> {
 public:
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kSwapTapSize = 300;  // canvas units, kept for the rest of the level
  static constexpr const char* kEnergyCaption = "Tap the orb to load an energy ball";
  static constexpr const char* kRocketCaption = "Tap the orb to load a rocket";

  // --- Set in the scene ---
  Platform::Ref<Quorrel::Shooter> shooter;
  Platform::Ref<InputDetector> inputDetector;
  Platform::Ref<Platform::GameObject> clickHand;
  Platform::Ref<Platform::Canvas> canvas;  // the canvas above, found when the component is made

  void HandleEvent(NewbieOperateGuideEvent evt) override;
  Platform::Routine GuideAni(NewbieOperateGuideEvent evt);
  void doEnergyGuide(Platform::Vector3 position);
  void doRocketGuide(Platform::Vector3 position);
  void doExchangeBubble();
  // Gives the game back to the player.
  void restore();
  // A restart of the level drops a tutorial in progress and the wider swap area with it; the
  // restarted level raises its tutorial again.
  void Cancel();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  CircleMaskGuide* mask() const;
  void pointHandAt(Platform::Vector3 position);
  void setCaption(const char* text);
  // The energy and rocket steps: spotlights the launcher's orb (`orbOf`), whose tap runs `load`.
  void guideToOrb(Platform::Ref<Platform::GameObject> PlayerBubbles::*orbOf, CircleMaskType maskType,
                  void (PlayerBubbles::*load)(), const char* caption, Platform::Vector3 position);

  Platform::RoutineHandle running_;
  Platform::Vector2 handHome_;          // the hand's authored place, where the swap step keeps it
  Platform::Vector2 swapAreaSize_;      // the next-bubble slot's size before the swap step widened it
  bool widenedSwapArea_ = false;
  bool registered_ = false;
  Platform::Tween handBob_;
};

}  // namespace Quorrel
