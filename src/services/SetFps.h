#pragma once
// SetFps: on the first scene, sets the frame rate the window loop aims for.
#include "platform/core/Component.h"

namespace Quorrel {

class SetFps : public Platform::Component {
 public:
  int Fps = 60;

 protected:
  void Start() override;
};

}  // namespace Quorrel
