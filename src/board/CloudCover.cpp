/*
 * Remembers the first picture found at creation and puts it back, with the resting draw order,
 * whenever the cloud is disabled, so a reused cloud starts unaltered.
 */
#include "board/CloudCover.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Quorrel {

void CloudCover::Awake() {
  spriteRenderer = GetComponentInChildren<Platform::SpriteRenderer>(true);
  if (Platform::SpriteRenderer* renderer = spriteRenderer.Get()) initialSprite = renderer->sprite;
}

void CloudCover::OnDisable() {
  Platform::SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer) return;
  renderer->sprite = initialSprite;
  renderer->sortingOrder = kRestingSortingOrder;
}

}  // namespace Quorrel
