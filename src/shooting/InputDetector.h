#pragma once
// InputDetector: decides for each new press whether it is a tap on a launcher control (swap,
// energy orb, rocket orb, a launcher bubble) or the start of aiming, and switches the aiming
// controller's input accordingly. It must update before the Shooter so the press is routed
// before the aim reads it.
#include "board/GameLogicCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel::Platform {
class Camera;
class GameObject;
class RectTransform;
}  // namespace Quorrel::Platform

namespace Quorrel {

class PlayerBubbles;
class Shooter;

class InputDetector : public Platform::Component {
 public:
  // Set in the scene.
  Collaborator<ShootingScreen> gameScreen;
  Platform::Ref<PlayerBubbles> playerBubbles;
  Platform::Ref<Shooter> shooter;
  Platform::Ref<Platform::GameObject> swapBubblesIcon;
  Platform::Ref<Platform::GameObject> energyOrb;  // the orb's tap area; a hit on it or inside it counts
  Platform::Ref<Platform::GameObject> rocketOrb;
  Platform::Ref<Platform::Camera> mainCamera;  // taken when the component starts
  bool newbieGuide = false;                    // a tutorial routes presses itself

  void setNewbieGuide(bool value) { newbieGuide = value; }

  // Routes one press at a screen point, as Update does for a press that began this frame.
  void RoutePress(Platform::Vector2 screenPoint);

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetAiming(bool enabled);
  static bool Inside(Platform::Vector2 world, Platform::RectTransform* rect);
};

}  // namespace Quorrel
