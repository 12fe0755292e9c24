#pragma once
// BoxCollider2D: a rectangle of `size` centred on the offset point. It scales with the
// transform's world scale and turns with its world z rotation.
#include "platform/physics/Collider2D.h"

namespace Quorrel::Platform {

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  // Negative sizes are refused with a log line and become 0 on that axis.
  void SetSize(Vector2 size);

  WorldShape worldShape() const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace Quorrel::Platform
