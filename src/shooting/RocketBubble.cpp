#include "shooting/RocketBubble.h"

#include <algorithm>
#include <cmath>

#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundPlayer.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootingCollaborators.h"
#include "services/GameStringConst.h"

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

bool RocketBubble::Touches(const Platform::Collider2D& collider, Platform::Vector2 from, Platform::Vector2 dir,
                           float radius) {
  const Platform::WorldShape shape = collider.worldShape();
  if (shape.kind != Platform::WorldShape::Kind::Circle) return true;
  const Platform::Vector2 off = shape.center - from;
  const float across = std::abs(off.x * dir.y - off.y * dir.x);
  // A hair inside the two radii, so the aim and the flight (measured from different points)
  // agree on a bubble that sits exactly beside the line.
  constexpr float kGraze = 1e-4f;
  return across < (radius + shape.radius) * (1 - kGraze);
}

void RocketBubble::Shoot(Platform::Vector2 dir, float groundHeight, Platform::Vector2 virtualHitPoint) {
  touched_.clear();
  ShootBubble::Shoot(dir, groundHeight, virtualHitPoint);
  isDisplayExplodeAnim = false;
  SoundPlayer::PlaySoundFx(GameSoundStringConst::RocketLaunch);
}

void RocketBubble::FixedUpdate() {
  if (!shooting) return;
  Platform::Transform& t = transform();
  const Platform::Vector3 from = t.position();
  const Platform::Vector3 position = from + shootDir * (Speed * Platform::Time::deltaTime());
  t.SetPosition(position);
  touchAlong(Platform::Vector2(from), Platform::Vector2(position));
  if (!shooting) return;
  if (position.x < leftEdge.x || position.x > rightEdge.x || position.y > topEdge.y) {
    shooting = false;
    PlayerBubbles* launcher = screen() ? screen()->GetPlayerBubbles() : nullptr;
    auto* pooled = GetComponent<Platform::PooledObject>();
    if (!pooled || !pooled->ReturnToPool()) Platform::Destroy(gameObject());
    if (launcher) launcher->OnSpecialBubbleShot();
  }
  if (position.y >= bottomPivotPos.y && !isDisplayExplodeAnim) ShowLaunchFlash();
}

void RocketBubble::ShowLaunchFlash() {
  FxPool* fx = screen() ? screen()->GetFxPool() : nullptr;
  Platform::ObjectPool* flashes = fx ? fx->RocketExplodePool.Get() : nullptr;
  Platform::GameObject* flash = flashes ? flashes->GetObject(transform().position()) : nullptr;
  if (!flash) return;
  if (Platform::Transform* sprite = transform().Find(kSpriteChild)) flash->transform().SetRotation(sprite->rotation());
  isDisplayExplodeAnim = true;
}

void RocketBubble::touchAlong(Platform::Vector2 from, Platform::Vector2 to) {
  const Platform::Vector2 step = to - from;
  const float length = step.Magnitude();
  const auto* own = GetComponent<Platform::CircleCollider2D>();
  if (length <= 0 || !own) return;
  const Platform::Vector2 dir = step / length;
  const float radius = own->radius();
  const uint32_t bubbles = Platform::Layers::Mask({GameStringConst::BubbleLayer});
  Platform::Physics2D::CircleCastNonAlloc(from, radius, dir, sweep_, length, bubbles);
  // The cast's hits are copied: handing a bubble to the rules may start other queries.
  const std::vector<Platform::RaycastHit2D> hits = sweep_;
  for (const Platform::RaycastHit2D& hit : hits) {
    if (!shooting || !hit.collider) continue;
    auto* bubble = hit.collider->gameObject().GetComponent<Bubble>();
    if (!bubble || bubble == this || !Touches(*hit.collider, from, dir, radius)) continue;
    if (std::find(touched_.begin(), touched_.end(), bubble) != touched_.end()) continue;
    touched_.emplace_back(bubble);
    if (Quorrel::GameLogic* logic = GameLogic.Get()) logic->handleRocket(*bubble);
    Column = bubble->Column;
  }
}

void RocketBubble::OnTriggerEnter2D(Platform::Collider2D& other) {
  // Bubbles are entered along the swept path (touchAlong); a contact only marks the landing.
  newBubble = this;
}

}  // namespace Quorrel
