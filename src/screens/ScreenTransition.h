#pragma once
// ScreenTransition: a scene change set up on a scene object or a popup template, performed by a
// button or by code through Transition::LoadLevel.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quorrel {

class ScreenTransition : public Platform::Component {
 public:
  std::string Scene = "<Insert scene name>";
  float Duration = 1.0f;
  Platform::Color Color{0, 0, 0, 1};

  void PerformTransition();
};

}  // namespace Quorrel
