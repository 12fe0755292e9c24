#pragma once
// ShootColorBubble: a coloured bubble in the launcher or in flight. Landing swaps it for a board
// ColorBubble of the same colour; the launcher object goes back to the launcher pool.
#include <string>

#include "board/LauncherBubble.h"
#include "board/LevelInfo.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shooting/ShootBubble.h"

namespace Quorrel::Platform {
class Transform;
}

namespace Quorrel {

class ShootColorBubble : public ShootBubble, public LauncherBubble {
 public:
  // Always None for a shot; a launcher bubble never keeps a cover.
  Quorrel::CoverType CoverType = Quorrel::CoverType::None;
  // The visual (first child) and its scale at creation.
  Platform::Ref<Platform::Transform> childTransform;
  Platform::Vector3 originalScale{1, 1, 1};

  ColorBubbleType Type() const { return type; }
  void SetType(ColorBubbleType value) override;
  void ClearCover() override;

  // Gives a cover at child 1, if any, back to the pool it came from.
  void removeIceCover();
  void ShowExplosionFx(FxPool* fxPool) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void showColorPicture();

  ColorBubbleType type = ColorBubbleType::Black;
};

}  // namespace Quorrel
