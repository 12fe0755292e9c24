/*
 * Sets an image to one of two sprites; without an image on the object, calls do nothing.
 */
#include "screens/SpriteSwapper.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Quorrel {

void SpriteSwapper::Awake() { image = GetComponent<Platform::Image>(); }

void SpriteSwapper::SwapSprite() {
  Platform::Image* picture = image.Get();
  if (!picture) return;
  // The picture itself holds the state. Whatever it shows other than the enabled sprite turns into
  // the enabled one.
  picture->SetSprite(picture->sprite() == enabledSprite ? disabledSprite : enabledSprite);
}

void SpriteSwapper::SetEnabled(bool spriteEnabled) {
  if (Platform::Image* picture = image.Get()) picture->SetSprite(spriteEnabled ? enabledSprite : disabledSprite);
}

}  // namespace Quorrel
