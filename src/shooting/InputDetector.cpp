/*
 * Update takes at most one new press per frame, and RoutePress sorts it: UI hits are examined
 * first, and the 2D collider under the point only when no UI was hit. A press on a launcher
 * control turns aiming off and goes to PlayerBubbles::ProcessInput, while a press elsewhere turns
 * aiming on. An open popup ends the routing early and leaves the aiming state as it was.
 */
#include "shooting/InputDetector.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/GameStringConst.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/PolygonUtils.h"
#include "shooting/Shooter.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::Vector2;

namespace {

bool IsOrInside(const GameObject* hit, const GameObject* control) {
  // A hit usually lands on a child graphic, so descendants count as the control itself. Null on
  // either side gives false, which lets callers pass unset orbs.
  return hit && control && (hit == control || hit->transform().IsChildOf(&control->transform()));
}

}  // namespace

void InputDetector::Start() { mainCamera = Platform::Camera::main(); }

void InputDetector::SetAiming(bool enabled) {
  if (Shooter* aim = shooter.Get()) aim->SetInputEnabled(enabled);
}

bool InputDetector::Inside(Vector2 world, Platform::RectTransform* rect) {
  if (!rect) return false;
  Platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return PolygonUtils::IsPointInRectangle(world, corners);
}

void InputDetector::Update() {
  if (newbieGuide) return;
  Vector2 pointer;
  if (Platform::Input::touchCount() > 0) {
    const Platform::Touch touch = Platform::Input::GetTouch(0);
    // While a finger is down the mouse is not consulted, and a moving or held touch stops here, so
    // each touch is routed once, when it begins.
    if (touch.phase != Platform::TouchPhase::Began) return;
    pointer = touch.position;
  } else if (Platform::Input::GetMouseButtonDown(0)) {
    pointer = Platform::Input::mousePosition();
  } else {
    return;
  }
  RoutePress(pointer);
}

void InputDetector::RoutePress(Vector2 screenPoint) {
  if (const ShootingScreen* screen = gameScreen.Get(); screen && screen->HasOpenPopup()) return;
  // Fetched again here if Start found no main camera or none is held any more.
  if (!mainCamera) mainCamera = Platform::Camera::main();
  // The slot rectangles and the collider test work in world units, whereas the UI raycast further
  // down takes the screen point.
  const Vector2 world = mainCamera ? Vector2(mainCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}))
                                   : Platform::CanvasUtils::ScreenToWorldPoint(screenPoint);
  PlayerBubbles* launcher = playerBubbles.Get();
  GameObject* icon = swapBubblesIcon.Get();
  const bool inSwapIcon = icon && Inside(world, &Platform::RectTransform::Of(*icon));

  const std::vector<Platform::RaycastResult> hits = Platform::EventSystem::Get().RaycastAll(screenPoint);
  if (!hits.empty()) {
    // Only the first hit decides; controls lying beneath it are not considered.
    GameObject* top = hits.front().gameObject.Get();
    if (!top) return;
    // The orbs are tested before the launcher slots, so an orb wins where the two overlap.
    if (IsOrInside(top, energyOrb.Get()) || IsOrInside(top, rocketOrb.Get())) {
      SetAiming(false);
      if (launcher) launcher->ProcessInput(top);
      return;
    }
    const bool inSecondary = launcher && Inside(world, launcher->secondaryBubblePivot.Get());
    const bool inPrimary = launcher && Inside(world, launcher->primaryBubblePivot.Get());
    // The secondary slot swaps whatever is drawn there; the icon only outside the primary slot.
    if (inSecondary || (inSwapIcon && top == icon && !inPrimary)) {
      SetAiming(false);
      // The icon is passed even when the secondary slot was pressed, so both ways of swapping
      // reach ProcessInput with the same object.
      if (launcher) launcher->ProcessInput(icon);
      return;
    }
    // Other UI does not block the shot: the press starts aiming, and the collider test below is
    // skipped.
    SetAiming(true);
    return;
  }

  Platform::Collider2D* under = Platform::Physics2D::OverlapPoint(world);
  // The tag separates the launcher's bubbles from other colliders, which count as a place to aim
  // at.
  if (under && under->gameObject().CompareTag(GameStringConst::LauncherBubbleTag)) {
    SetAiming(false);
    if (launcher) launcher->ProcessInput(&under->gameObject());
    return;
  }
  SetAiming(true);
}

}  // namespace Quorrel
