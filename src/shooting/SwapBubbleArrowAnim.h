#pragma once
// SwapBubbleArrowAnim: on the swap arrow image, a slow turn that fades in and out, forever.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

namespace Quorrel::Platform {
class Image;
}

namespace Quorrel {

class SwapBubbleArrowAnim : public Platform::Component {
 public:
  Platform::Ref<Platform::Image> image;  // the arrow, taken when the component starts
  Platform::Sequence animation;          // the looping sequence, made when the component starts

 protected:
  void Start() override;
};

}  // namespace Quorrel
