/*
 * Scripts a bubble's fall with tweens. Fall switches off the collider, starts the drop and then
 * the cleanUp routine, and the two run side by side with no signal between them, so the animation
 * has to fit inside kReturnDelay. OnEnable undoes what the last fall changed, because a pooled
 * bubble is used again.
 */
#include "board/Falling.h"

#include "board/ColorBubble.h"
#include "board/GameplayConstants.h"
#include "board/ScoreText.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/PooledObject.h"
#include "platform/device/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundPlayer.h"

namespace Quorrel {

using Platform::Ease;
using Platform::Sequence;
using Platform::Tween;

void Falling::Awake() {
  if (transform().childCount() > 0)
    spriteRenderer = transform().GetChild(0)->gameObject().GetComponent<Platform::SpriteRenderer>();
  circleCollider = GetComponent<Platform::CircleCollider2D>();
  if (const Platform::Camera* camera = Platform::Camera::main()) {
    const float screenY = static_cast<float>(camera->pixelHeight()) * GameplayConstants::FallBottomMultipiler;
    // Measured once, so a camera that moves or resizes later does not shift the landing height.
    fallBottomPos = camera->ScreenToWorldPoint({0, screenY, 0}).y;
  }
}

void Falling::OnEnable() {
  falling = false;
  // A finished fall leaves the picture at alpha 0 and the collider off. Without these two resets a
  // reused bubble would be invisible and could not be hit.
  if (Platform::SpriteRenderer* picture = spriteRenderer.Get()) picture->SetColor(picture->color().WithAlpha(1));
  if (Platform::CircleCollider2D* collider = circleCollider.Get()) collider->SetEnabled(true);
}

void Falling::Fall() { Fall(transform().position(), false, nullptr, kPlainDropScore); }

void Falling::Fall(Platform::Vector3 fallTargetPosition, bool toTarget, Platform::ObjectPool* objectPool,
                   int fallScore) {
  falling = true;
  if (Platform::CircleCollider2D* collider = circleCollider.Get()) collider->SetEnabled(false);
  // Every fall ends at the same point, whatever the caller aimed at.
  FadeOutSprite(kJumpTarget, toTarget, objectPool, fallScore);
  if (gameObject().activeInHierarchy()) StartCoroutine(cleanUp());
}

void Falling::FadeOutSprite(Platform::Vector3 fallTargetPosition, bool toTarget, Platform::ObjectPool* scoreTextPool,
                            int fallScore) {
  // The slowest fall takes 0.65 s to drop, 0.1 s of pause and 0.5 s to hop, 1.25 s in all, which
  // leaves 0.75 s before cleanUp returns the bubble. Check kReturnDelay when changing these times.
  const float dropSeconds = Platform::Random::Range(0.4f, 0.65f);
  Sequence drop = Sequence::Create();
  drop.Append(Tween::MoveY(transform(), fallBottomPos, dropSeconds).SetEase(Ease::InCirc))
      .AppendInterval(0.1f)
      .SetLink(*this);

  if (!toTarget) {
    // The level is won: leftovers leave for good instead of going back to a pool.
    Platform::Destroy(gameObject());
    return;
  }

  // The callback runs only after the drop, when the label pool may be gone, so it holds a Ref and
  // asks it again instead of keeping the bare pointer.
  Platform::Ref<Platform::ObjectPool> labels(scoreTextPool);
  drop.OnComplete([this, fallTargetPosition, labels, fallScore] {
    // One random height serves twice: it lifts the label above the landing line and sets how high
    // the hop goes.
    const float height = Platform::Random::Range(0.8f, 2.0f);
    if (Platform::ObjectPool* pool = labels.Get()) {
      const Platform::Vector3 at{transform().position().x, fallBottomPos + height, 0};
      if (Platform::GameObject* label = pool->GetObject(at))
        if (auto* text = label->GetComponent<ScoreText>()) text->Initialize(fallScore);
    }
    Tween::Jump(transform(), fallTargetPosition, height, 1, 0.5f);
    // The fade waits 0.25 s and lasts 0.25 s, so the picture vanishes just as the 0.5 s hop ends.
    if (Platform::SpriteRenderer* picture = spriteRenderer.Get()) Tween::Fade(*picture, 0, 0.25f).SetDelay(0.25f);
    SoundPlayer::PlaySoundFx(GameSoundStringConst::FallStrike);
  });
}

Platform::Routine Falling::cleanUp() {
  // The child count catches a cover that is still attached although CoverType says None: child 0
  // is the picture, so a second child means a cover.
  if (auto* colorBubble = GetComponent<ColorBubble>();
      colorBubble && (colorBubble->CoverType != CoverType::None || transform().childCount() >= 2)) {
    colorBubble->CoverType = CoverType::None;
    colorBubble->removeIceCover();
  }
  co_await Platform::WaitForSeconds{kReturnDelay};
  auto* pooled = GetComponent<Platform::PooledObject>();
  // A bubble without a pool has nowhere to go back to.
  if (!pooled || !pooled->ReturnToPool()) Platform::Destroy(gameObject());
}

}  // namespace Quorrel
