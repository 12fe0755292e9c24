#pragma once
// CanvasGroup: switches for a whole subtree of UI. `alpha` multiplies every graphic below;
// `interactable` false makes the buttons and fields below ignore presses (they still take
// hits, so nothing behind them reacts); `blocksRaycasts` false lets hits pass through every
// graphic below as if they were not there. ignoreParentGroups makes this group the last one
// that counts, walking up.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quorrel::Platform {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups on the object and its ancestors let its controls be used.
  static bool IsInteractable(const GameObject& object);
  // Alpha and raycast blocking inherited from the groups on the object's ancestors (not its own).
  static float AlphaAbove(const GameObject& object);
  static bool BlocksRaycastsAbove(const GameObject& object);

 private:
  float alpha_ = 1.0f;
};

}  // namespace Quorrel::Platform
