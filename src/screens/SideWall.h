#pragma once
// SideWall: keeps a side wall of the board just outside the left or right screen edge, wherever
// the camera fit puts that edge. The aim reflects off the line one bubble radius inside the
// screen edge, so the wall's inner side must stay beyond the edge itself.
#include "platform/core/Component.h"

namespace Quorrel {

class SideWall : public Platform::Component {
 public:
  float side = 1;          // -1 left, +1 right
  float thickness = 2.0f;  // world units, the collider's width
  float gap = 0.25f;       // between the screen edge and the wall's inner side

 protected:
  void Start() override { place(); }
  void LateUpdate() override { place(); }

 private:
  void place();
};

}  // namespace Quorrel
