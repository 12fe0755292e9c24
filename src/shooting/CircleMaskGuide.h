#pragma once
// CircleMaskGuide: the darkened screen of an operation tutorial with a circular spotlight over one
// control, the tap area under it and what a tap there does. It lives on a full-screen UI image
// that takes every press while it is shown (nothing under the darkening can be pressed); the
// picture itself is a SpotlightMask on the same object, reading the hole's centre ("_Center") and
// radius ("_Slider") from the shared material in canvas-local units.
//
// A press inside the tap area runs Click; for the energy ball and the rocket the spotlight then
// glides to the screen centre (`Shoot`), and a press there hands the game back to the player.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"

namespace Quorrel::Platform {
class Camera;
class Canvas;
class GameObject;
class Image;
class Material;
class RectTransform;
class SpotlightMask;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class Shooter;

enum class CircleMaskType : int32_t {
  SwapBubble = 0,
  Energy = 1,
  Rocket = 2,
  Horizontal = 3,
  Rainbow = 4,
  Shoot = 5,
};

class CircleMaskGuide : public Platform::Component, public Platform::IPointerDownHandler {
 public:
  static constexpr const char* kSwapCaption = "Tap here to switch bubbles";
  static constexpr const char* kShootCaption = "Tap here, then aim and shoot";
  static constexpr float kMaskAlpha = 0.5f;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kEnergyLiftPixels = 100;
  // The pointing hand rests this far up and left of what it points at (world units).
  static constexpr Platform::Vector2 kHandOffset{-0.5f, 0.5f};

  // --- Set in the scene ---
  Platform::Ref<Quorrel::Shooter> shooter;
  Platform::Ref<Platform::GameObject> hand;
  std::shared_ptr<Platform::Material> material;  // shared with the SpotlightMask that draws it
  Platform::Ref<Platform::Text> guideDesc;

  // --- State, written by guide and Click ---
  Platform::Ref<Platform::Canvas> canvas;          // canvas of the spotlighted control
  Platform::Vector3 centerPoint;                   // hole centre, canvas-local
  float radius = 0;                                // hole radius, canvas units
  Platform::Ref<Platform::RectTransform> targetRect;
  std::array<Platform::Vector3, 4> targetCorners{};        // canvas-local
  std::array<Platform::Vector3, 4> targetScreenCorners{};  // screen pixels: the tap area
  std::function<void()> clickAction;
  CircleMaskType maskType = CircleMaskType::SwapBubble;

  // Shows the darkening with its hole over `target`; a tap in it runs `action`.
  void guide(Platform::Canvas& targetCanvas, Platform::RectTransform& target, CircleMaskType type,
             std::function<void()> action);
  // Converts one world corner of the target to screen pixels and canvas-local units, storing
  // both under `cornerIndex`; returns the screen point.
  Platform::Vector3 WorldToScreenPoint(Platform::Canvas& targetCanvas, Platform::Vector3 world, int cornerIndex);
  void Click(Platform::Camera* eventCamera);
  // Whether the screen point lies in the tap area (false with no target).
  bool IsRaycastLocationValid(Platform::Vector2 sp, Platform::Camera* eventCamera = nullptr) const;
  // Hides the darkening, the hand and the caption; the tutorial's flags are the OperateGuide's.
  void Hide();
  bool IsShown() const;
  // The caption on its panel; an empty text hides both.
  void SetCaption(const char* text);

  void OnPointerDown(Platform::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void setMaskShown(bool shown);
  Platform::Vector2 canvasLocal(Platform::Canvas& targetCanvas, Platform::Vector2 screen) const;
  // The game back to the player once this frame's press has been routed, so the tap that ends
  // the tutorial does not also start an aim.
  Platform::Routine restoreAfterThisFrame();

  Platform::Ref<Platform::Image> image_;          // takes the presses
  Platform::Ref<Platform::SpotlightMask> mask_;   // draws the darkening
  Platform::Tween centerMove_;
  Platform::Tween handMove_;
};

}  // namespace Quorrel
