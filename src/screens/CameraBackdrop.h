#pragma once
// CameraBackdrop: keeps the SpriteRenderer on its object covering the main camera's whole view,
// centred on it and scaled evenly (cropping the longer side), at any window shape or size.
#include "platform/core/Component.h"

namespace Quorrel {

class CameraBackdrop : public Platform::Component {
 protected:
  // After the frame's moves, before drawing.
  void LateUpdate() override;
};

}  // namespace Quorrel
