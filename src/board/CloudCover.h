#pragma once
// CloudCover: a cloud over a coloured bubble. The cloud's picture may be swapped or re-sorted
// while it is on the board; each trip back to its pool restores both.
#include <memory>

#include "board/BubbleCover.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class SpriteRenderer;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class FxPool;

class CloudCover : public BubbleCover {
 public:
  Platform::Ref<FxPool> fxPool;  // authored
  // Taken at creation: the first picture renderer (this object or a child) and its picture.
  Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
  std::shared_ptr<Platform::Sprite> initialSprite;

  // Drawing order a cloud takes when it goes back to its pool.
  static constexpr int kRestingSortingOrder = 2;

 protected:
  void Awake() override;
  void OnDisable() override;
};

}  // namespace Quorrel
