#include "shooting/ShootColorBubble.h"

#include "board/BubbleCover.h"
#include "board/ColorBubble.h"
#include "board/FxPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace Quorrel {

void ShootColorBubble::SetType(ColorBubbleType value) {
  type = value;
  showColorPicture();
}

void ShootColorBubble::showColorPicture() {
  // The pool may set the colour before the object ever woke.
  if (!spriteRenderer) spriteRenderer = GetComponentInChildren<Platform::SpriteRenderer>(true);
  if (Platform::SpriteRenderer* renderer = spriteRenderer.Get())
    renderer->sprite = Platform::SpriteAtlas::Get(ColorBubble::SpriteName(type));
}

void ShootColorBubble::Awake() {
  ShootBubble::Awake();
  if (transform().childCount() > 0) {
    childTransform = transform().GetChild(0);
    originalScale = childTransform->localScale();
  }
}

void ShootColorBubble::OnEnable() {
  ShootBubble::OnEnable();
  if (Platform::Transform* child = childTransform.Get()) child->SetLocalScale(originalScale);
  CoverType = Quorrel::CoverType::None;
  // Hiding gave the picture back to the template's; the launcher hides its pair behind a loaded
  // orb and shows it again with the colour it kept.
  showColorPicture();
}

void ShootColorBubble::OnDisable() {
  ShootBubble::OnDisable();
  if (Platform::Transform* child = childTransform.Get()) child->SetLocalScale(originalScale);
  removeIceCover();
}

void ShootColorBubble::ClearCover() {
  CoverType = Quorrel::CoverType::None;
  removeIceCover();
}

void ShootColorBubble::removeIceCover() { ReturnCover(transform()); }

void ShootColorBubble::ShowExplosionFx(FxPool* fxPool) {
  if (!fxPool) return;
  if (Platform::ObjectPool* pool = fxPool->GetColorBubbleParticlePool(type)) pool->GetObject(transform().position());
}

}  // namespace Quorrel
