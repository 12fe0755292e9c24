#pragma once
// Transition: a scene change behind a fade. LoadLevel puts a full-screen picture of `fadeColor`
// on an overlay canvas that survives scene changes, fades it in over half the duration, loads
// the scene, fades it out over the other half and removes the canvas.
//
// While the picture fades in it takes every tap, so nothing in the scene being left reacts; from
// the scene change on it lets taps through to the new scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel {

class Transition : public Platform::Component {
 public:
  // The overlay canvas of the most recent transition.
  static inline Platform::Ref<Platform::GameObject> canvasObject;
  // The fade picture of this transition.
  Platform::Ref<Platform::GameObject> overlay;

  static void LoadLevel(const std::string& level, float duration, Platform::Color fadeColor);
  void StartFade(const std::string& level, float duration, Platform::Color fadeColor);

 protected:
  void Awake() override;

 private:
  Platform::Routine RunFade(std::string level, float duration, Platform::Color fadeColor);
  void SetOverlayAlpha(float alpha);

  // The canvas this transition made: the one it removes at the end, even if a later
  // transition has replaced canvasObject in the meantime.
  Platform::Ref<Platform::GameObject> ownCanvas;
};

}  // namespace Quorrel
