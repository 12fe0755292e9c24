/*
 * Keeps a coloured bubble fit for reuse and answers for its picture, its cover and its burst.
 * Awake records the picture's scale, and both OnEnable and OnDisable restore it, so a scale left
 * over from an animation does not outlive a trip through the pool.
 */
#include "board/ColorBubble.h"

#include "board/BubbleCover.h"
#include "board/FxPool.h"
#include "board/UpdateVisibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"

namespace Quorrel {

std::string ColorBubble::SpriteName(ColorBubbleType type) { return "bubble_" + std::to_string(static_cast<int>(type)); }

void ColorBubble::Awake() {
  Bubble::Awake();
  if (transform().childCount() > 0) {
    childTransform = transform().GetChild(0);
    originalScale = childTransform->localScale();
  }
}

void ColorBubble::OnEnable() {
  Bubble::OnEnable();
  if (Platform::Transform* child = childTransform.Get()) child->SetLocalScale(originalScale);
  // This wipes the cover kind on each enable, so whoever attaches a cover must write CoverType
  // after the object is enabled.
  CoverType = Quorrel::CoverType::None;
}

void ColorBubble::OnDisable() {
  Bubble::OnDisable();
  if (Platform::Transform* child = childTransform.Get()) child->SetLocalScale(originalScale);
}

void ColorBubble::ShowExplosionFx(FxPool* fxPool) {
  if (!fxPool) return;
  if (Platform::ObjectPool* pool = fxPool->GetColorBubbleParticlePool(Type)) pool->GetObject(transform().position());
}

bool ColorBubble::Visible() const {
  if (transform().childCount() == 0) return false;
  const auto* visibility = transform().GetChild(0)->gameObject().GetComponent<UpdateVisibility>();
  return visibility && visibility->Visible;
}

void ColorBubble::removeIceCover() { ReturnCover(transform()); }

}  // namespace Quorrel
