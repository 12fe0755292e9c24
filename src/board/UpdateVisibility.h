#pragma once
// UpdateVisibility: on a bubble's picture, whether that picture is currently drawn on screen.
// The colour bomb only picks bubbles the player can see.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Renderer;
}

namespace Quorrel {

class UpdateVisibility : public Platform::Component {
 public:
  // As of the last rendered frame; false while the picture is inactive. Written every frame.
  bool Visible = false;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Platform::Ref<Platform::Renderer> renderer;  // the renderer on this object, found at creation
};

}  // namespace Quorrel
