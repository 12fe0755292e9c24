#include "shooting/SwapBubbleArrowAnim.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace Quorrel {

void SwapBubbleArrowAnim::Start() {
  image = GetComponent<Platform::Image>();
  // One 6 s loop: a full turn in 3 s, visible from 0.1 s to 3 s, then 3 s of rest.
  animation = Platform::Sequence::Create();
  animation.Append(Platform::Tween::Rotate(transform(), 360.0f, 3.0f).SetRelative().SetEase(Platform::Ease::Linear));
  if (Platform::Image* arrow = image.Get()) {
    animation.Insert(0.1f, Platform::Tween::Fade(*arrow, 1.0f, 0.5f));
    animation.Insert(2.5f, Platform::Tween::Fade(*arrow, 0.0f, 0.5f));
  }
  animation.AppendInterval(3.0f).SetLoops(-1, Platform::LoopType::Restart).SetLink(*this);
}

}  // namespace Quorrel
