/*
 * Moves the rocket in a straight line and passes the bubbles it enters to the rules without
 * stopping for them. Start takes the screen bounds in world units, Shoot stores the direction, and
 * FixedUpdate then moves the rocket from the shooting flag alone, so the path states of
 * ShootBubble play no part. Crossing an edge clears that flag, which ends both the movement and
 * the bubble hits.
 */
#include "shooting/RocketBubble.h"

#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundPlayer.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel {

void RocketBubble::Start() {
  if (!mainCamera) mainCamera = Platform::Camera::main();
  if (Platform::Camera* camera = mainCamera.Get()) {
    const auto w = static_cast<float>(camera->pixelWidth());
    const auto h = static_cast<float>(camera->pixelHeight());
    leftEdge = camera->ScreenToWorldPoint({0, 0, 0});
    rightEdge = camera->ScreenToWorldPoint({w, 0, 0});
    topEdge = camera->ScreenToWorldPoint({0, h, 0});
    bottomPivotPos = camera->ScreenToWorldPoint({0, GameplayConstants::BottomPivotHeight * h, 0});
  }
  isDisplayExplodeAnim = false;
}

void RocketBubble::Shoot(Platform::Vector2 dir, float groundHeight, Platform::Vector2 virtualHitPoint) {
  ShootBubble::Shoot(dir, groundHeight, virtualHitPoint);
  isDisplayExplodeAnim = false;
  SoundPlayer::PlaySoundFx(GameSoundStringConst::RocketLaunch);
}

void RocketBubble::FixedUpdate() {
  if (!shooting) return;
  Platform::Transform& t = transform();
  const Platform::Vector3 position = t.position() + shootDir * (Speed * Platform::Time::deltaTime());
  t.SetPosition(position);
  if (position.x < leftEdge.x || position.x > rightEdge.x || position.y > topEdge.y) {
    // Cleared before the object is given back, so a later contact no longer reaches handleRocket.
    shooting = false;
    PlayerBubbles* launcher = screen() ? screen()->GetPlayerBubbles() : nullptr;
    auto* pooled = GetComponent<Platform::PooledObject>();
    // Without a pool, or when the return fails, the object is destroyed instead.
    if (!pooled || !pooled->ReturnToPool()) Platform::Destroy(gameObject());
    if (launcher) launcher->OnSpecialBubbleShot();
  }
  if (position.y >= bottomPivotPos.y && !isDisplayExplodeAnim) ShowLaunchFlash();
}

// The flag is set only once a flash was obtained; without a pool or an object the next step tries
// again.
void RocketBubble::ShowLaunchFlash() {
  FxPool* fx = screen() ? screen()->GetFxPool() : nullptr;
  Platform::ObjectPool* flashes = fx ? fx->RocketExplodePool.Get() : nullptr;
  Platform::GameObject* flash = flashes ? flashes->GetObject(transform().position()) : nullptr;
  if (!flash) return;
  if (Platform::Transform* sprite = transform().Find(kSpriteChild)) flash->transform().SetRotation(sprite->rotation());
  isDisplayExplodeAnim = true;
}

void RocketBubble::OnTriggerEnter2D(Platform::Collider2D& other) {
  auto* touched = other.gameObject().GetComponent<Bubble>();
  if (touched && shooting) {
    if (Quorrel::GameLogic* logic = GameLogic.Get()) logic->handleRocket(*touched);
    Column = touched->Column;
  }
  // LandsAs() answers with the rocket itself, whatever was touched.
  newBubble = this;
}

}  // namespace Quorrel
