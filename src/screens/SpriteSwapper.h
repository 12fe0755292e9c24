#pragma once
// SpriteSwapper: flips a button picture between its "on" and "off" sprites.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Image;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class SpriteSwapper : public Platform::Component {
 public:
  std::shared_ptr<Platform::Sprite> enabledSprite;
  std::shared_ptr<Platform::Sprite> disabledSprite;
  Platform::Ref<Platform::Image> image;  // from its own object, when created

  // The other sprite: "off" while "on" shows, else "on".
  void SwapSprite();
  void SetEnabled(bool spriteEnabled);

 protected:
  void Awake() override;
};

}  // namespace Quorrel
