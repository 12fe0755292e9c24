#pragma once
// SwapBubble: the coloured ring and the swap arrow drawn behind the launcher's primary bubble.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class GameObject;
}

namespace Quorrel {

class ShootColorBubble;

class SwapBubble : public Platform::Component {
 public:
  // Set in the scene: the object whose descendants are the four coloured ring images (tagged
  // "BlueBulletBg", "RedBulletBg", "YellowBulletBg", "GreenBulletBg"), and the arrow image.
  Platform::Ref<Platform::GameObject> bulletComponent;
  Platform::Ref<Platform::GameObject> arrow;

  // Shows the ring of the bubble's colour; colours without a ring, or no bubble, show none.
  void changeBulletBg(const ShootColorBubble* colorBubble);
  void showOrHideArrow(bool show);
  void showOrHideBg(bool show);
};

}  // namespace Quorrel
