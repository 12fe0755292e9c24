/*
 * Runs a tutorial spotlight in one or two steps. The guide method measures the target and stores
 * its corners twice, in canvas units for the drawn hole and in screen pixels for the tap test.
 * OnPointerDown tests a press against the pixel corners and passes it to Click, which runs the
 * stored action and then either hides the guide or moves hole, tap area and hand to the screen
 * centre. From then on maskType is Shoot, and the next accepted press skips Click, hides the guide
 * and restores play at the end of the frame.
 */
#include "shooting/CircleMaskGuide.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpotlightMask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/GuideCaption.h"
#include "shooting/OperateGuide.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/Shooter.h"

namespace Quorrel {

using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;

void CircleMaskGuide::Awake() {
  image_ = GetComponent<Platform::Image>();
  mask_ = GetComponent<Platform::SpotlightMask>();
}

void CircleMaskGuide::Start() {
  if (!material) return;
  material->SetVector(Platform::SpotlightMask::kCenterProperty, {0, 0, 0, 0});
  SetCaption("");
}

bool CircleMaskGuide::IsShown() const {
  const Platform::Image* image = image_.Get();
  return image && image->enabled();
}

void CircleMaskGuide::setMaskShown(bool shown) {
  if (Platform::Image* image = image_.Get()) image->SetEnabled(shown);
  if (Platform::SpotlightMask* mask = mask_.Get()) mask->SetEnabled(shown);
}

void CircleMaskGuide::SetCaption(const char* text) { SetGuideCaption(guideDesc.Get(), text); }

// The result is relative to the canvas's own rectangle, the units in which the mask material
// expects its centre.
Vector2 CircleMaskGuide::canvasLocal(Platform::Canvas& targetCanvas, Vector2 screen) const {
  Vector2 local;
  Platform::CanvasUtils::ScreenPointToLocalPointInRectangle(targetCanvas.rectTransform(), screen, local);
  return local;
}

void CircleMaskGuide::guide(Platform::Canvas& targetCanvas, Platform::RectTransform& target, CircleMaskType type,
                            std::function<void()> action) {
  maskType = type;
  setMaskShown(true);
  if (Platform::SpotlightMask* mask = mask_.Get()) mask->color = mask->color.WithAlpha(kMaskAlpha);
  // Only the swap step brings its own caption here; the other types leave the current text as it
  // is.
  if (type == CircleMaskType::SwapBubble) SetCaption(kSwapCaption);

  targetRect = &target;
  clickAction = std::move(action);
  // Kept for the second step: Click gets no canvas and needs this one to convert the screen
  // centre.
  canvas = &targetCanvas;

  Vector3 world[4];
  target.GetWorldCorners(world);
  // Fills both corner arrays, so it must run before the centre is worked out from
  // targetCorners[0].
  for (int i = 0; i < 4; ++i) WorldToScreenPoint(targetCanvas, world[i], i);

  const Platform::Rect bounds = target.rect();
  const Vector2 size{bounds.width, bounds.height};
  // Corner 0 is the lower left one. With that corner at (-60, -300) and a 120 by 120 target the
  // centre is (0, -240) and the radius 60.
  centerPoint = targetCorners[0] + Vector3(size * 0.5f);
  // The width alone sets the radius, so on a target that is not square the hole ignores the
  // height.
  radius = size.x * 0.5f;
  if (material) {
    material->SetVector(Platform::SpotlightMask::kCenterProperty, {centerPoint.x, centerPoint.y, 0, 0});
    material->SetFloat(Platform::SpotlightMask::kRadiusProperty, radius);
  }
}

Vector3 CircleMaskGuide::WorldToScreenPoint(Platform::Canvas& targetCanvas, Vector3 world, int cornerIndex) {
  const Platform::Camera* camera = Platform::Camera::main();
  Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Vector3(Platform::CanvasUtils::WorldToScreenPoint(world));
  screen.z = 0;
  // An index outside 0 to 3 still gets its point converted and returned, but nothing is stored.
  if (cornerIndex >= 0 && cornerIndex < 4) {
    targetScreenCorners[static_cast<size_t>(cornerIndex)] = screen;
    targetCorners[static_cast<size_t>(cornerIndex)] = Vector3(canvasLocal(targetCanvas, screen));
  }
  return screen;
}

bool CircleMaskGuide::IsRaycastLocationValid(Vector2 sp, Platform::Camera* /*eventCamera*/) const {
  if (!targetRect) return false;
  // Corners run lower left, upper left, upper right, lower right, so 0 and 3 give the horizontal
  // limits and 0 and 1 the vertical ones. The edges count as inside, and the area is the whole
  // box, including the parts outside the round hole.
  return sp.x >= targetScreenCorners[0].x && sp.x <= targetScreenCorners[3].x && sp.y >= targetScreenCorners[0].y &&
         sp.y <= targetScreenCorners[1].y;
}

void CircleMaskGuide::OnPointerDown(Platform::PointerEventData& eventData) {
  // Outside the tap area the press is swallowed: the darkened controls stay out of reach.
  if (!IsShown() || !IsRaycastLocationValid(eventData.position)) return;
  // In the Shoot step there is no action left to run: the press only ends the tutorial.
  if (maskType != CircleMaskType::Shoot) {
    Click(Platform::Camera::main());
    return;
  }
  Hide();
  // Hide switches off the image and the mask but not this component or its object, which the
  // routine still needs in order to run.
  StartCoroutine(restoreAfterThisFrame());
}

Platform::Routine CircleMaskGuide::restoreAfterThisFrame() {
  co_await Platform::WaitForEndOfFrame{};
  if (OperateGuide* operation = GetComponent<OperateGuide>()) operation->restore();
}

void CircleMaskGuide::Click(Platform::Camera* eventCamera) {
  // The action may start the next step of the tutorial, which sets a new one.
  std::function<void()> action = clickAction;
  // A copy is called because a new guide call would replace clickAction while it is still
  // executing.
  if (action) action();
  if (maskType != CircleMaskType::Energy && maskType != CircleMaskType::Rocket) {
    Hide();
    return;
  }
  // An empty stock opens the purchase offer instead of loading the shot: with nothing to fire
  // there is no second step, and the tutorial gives the game back (the offer lies above it).
  const Shooter* aim = shooter.Get();
  const PlayerBubbles* launcher = aim ? aim->PlayerBubbles.Get() : nullptr;
  // Read after the action has run, since the action is what loads the special bubble.
  if (!launcher || !launcher->IsSpecialBubbleActive) {
    Hide();
    StartCoroutine(restoreAfterThisFrame());
    return;
  }

  // Second step: the loaded shot is fired from the middle of the screen.
  Platform::Camera* camera = eventCamera ? eventCamera : Platform::Camera::main();
  Platform::Canvas* target = canvas.Get();
  if (!camera || !target) {
    Hide();
    return;
  }
  // Rounded down to whole pixels: a screen 1125 wide gives 562, not 562.5.
  Vector2 centre{std::floor(static_cast<float>(camera->pixelWidth()) / 2), std::floor(static_cast<float>(camera->pixelHeight()) / 2)};
  // Depends on maskType still being Energy, so it has to come before the switch to Shoot below. On
  // a 1080 by 1920 screen the energy step aims at (540, 1060), the rocket step at (540, 960).
  if (maskType == CircleMaskType::Energy) centre.y += kEnergyLiftPixels;

  const Vector2 local = canvasLocal(*target, centre);
  // A glide still under way would go on writing the same material property as the new one.
  centerMove_.Kill();
  if (material) {
    // The getter and setter hold their own reference to the material, so it stays alive as long as
    // the tween keeps them.
    std::shared_ptr<Platform::Material> shared = material;
    auto get = [shared] {
      const Vector4 c = shared->GetVector(Platform::SpotlightMask::kCenterProperty);
      return Vector3(c.x, c.y, 0);
    };
    auto set = [shared](Vector3 c) { shared->SetVector(Platform::SpotlightMask::kCenterProperty, {c.x, c.y, 0, 0}); };
    centerMove_ = Platform::Tween::To(get, set, Vector3(local), kMoveSeconds).SetLink(*this);
  }
  // Set to the end point at once, while the drawn hole is still gliding there. The tap area below
  // jumps in the same way, so a press at the destination counts before the glide is over.
  centerPoint = Vector3(local);

  // The tap area follows in screen pixels: the hole's radius at the canvas's scale.
  const float half = radius * target->scaleFactor();
  // Same corner order as in guide, which the tap test relies on. With radius 60, scale 2 and
  // centre (540, 960), half is 120 and the area spans 420 to 660 across and 840 to 1080 up.
  targetScreenCorners[0] = {centre.x - half, centre.y - half, 0};
  targetScreenCorners[1] = {centre.x - half, centre.y + half, 0};
  targetScreenCorners[2] = {centre.x + half, centre.y + half, 0};
  targetScreenCorners[3] = {centre.x + half, centre.y - half, 0};

  if (Platform::GameObject* pointer = hand.Get()) {
    Platform::RectTransform::Of(*pointer).Layout();
    Vector3 to = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
    // The hand keeps its own depth; only x and y come from the converted screen point.
    to = {to.x + kHandOffset.x, to.y + kHandOffset.y, pointer->transform().position().z};
    handMove_.Kill();
    handMove_ = Platform::Tween::Move(pointer->transform(), to, kMoveSeconds);
  }
  // Changed last, once the new tap area is in place; OnPointerDown now treats a press there as the
  // end of the tutorial.
  maskType = CircleMaskType::Shoot;
  SetCaption(kShootCaption);
}

void CircleMaskGuide::Hide() {
  // Both glides are stopped first, so neither keeps moving the hole or the hand after the guide is
  // hidden. The target and the tap corners stay set, which is why OnPointerDown checks IsShown as
  // well.
  centerMove_.Kill();
  handMove_.Kill();
  setMaskShown(false);
  if (Platform::GameObject* pointer = hand.Get()) pointer->SetActive(false);
  SetCaption("");
}

}  // namespace Quorrel
