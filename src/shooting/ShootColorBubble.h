#pragma once
// ShootColorBubble: a coloured bubble in the launcher or in flight. Landing swaps it for a board
// ColorBubble of the same colour; the launcher object goes back to the launcher pool.
#include <string>

#include "board/LevelInfo.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shooting/ShootBubble.h"

namespace Quorrel::Platform {
class Transform;
}

namespace Quorrel {

class ShootColorBubble : public ShootBubble {
 public:
  // Always None for a shot; a launcher bubble never keeps a cover.
  Quorrel::CoverType CoverType = Quorrel::CoverType::None;
  // The visual (first child) and its scale at creation.
  Platform::Ref<Platform::Transform> childTransform;
  Platform::Vector3 originalScale{1, 1, 1};

  ColorBubbleType Type() const { return type; }
  // Stores the colour and shows that colour's bubble picture.
  void SetType(ColorBubbleType value);

  // Gives a cover at child 1, if any, back to the pool it came from.
  void removeIceCover();
  void ShowExplosionFx(FxPool* fxPool) override;

  // The atlas picture of a colour.
  static std::string SpriteName(ColorBubbleType type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void showColorPicture();

  ColorBubbleType type = ColorBubbleType::Black;
};

}  // namespace Quorrel
