#pragma once
// CircleCollider2D: a disc of `radius` around the offset point. Its world radius grows with the
// larger of the transform's two world scale factors, so a squashed object keeps a round collider.
#include "platform/physics/Collider2D.h"

namespace Quorrel::Platform {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  // Negative radii are refused with a log line and become 0.
  void SetRadius(float radius);

  WorldShape worldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Quorrel::Platform
