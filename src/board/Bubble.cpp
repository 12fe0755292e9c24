#include "board/Bubble.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "services/GameStringConst.h"

namespace Quorrel {

void Bubble::Awake() {
  ShowDestroyFx = true;
  circleCollider = GetComponent<Platform::CircleCollider2D>();
  spriteRenderer = GetComponentInChildren<Platform::SpriteRenderer>(true);
  if (Platform::SpriteRenderer* renderer = spriteRenderer.Get()) initialSprite = renderer->sprite;
  mainCamera = Platform::Camera::main();
}

void Bubble::OnEnable() {
  shooting = false;
  CollidingWithAnotherBubble = false;
  SetColliderEnabled(true);
  IsBeingDestroyed = false;
}

void Bubble::OnDisable() {
  // Explosions and launcher colours may swap the picture; the pool keeps the original.
  if (Platform::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = initialSprite;
}

void Bubble::Explode() { SetColliderEnabled(false); }

void Bubble::ForceStop() {
  shootBubbleState = ShootBubbleState::Idle;
  currentPosIndex = 0;
  shooting = false;
  gameObject().SetTag(GameStringConst::BoardBubbleTag);
}

void Bubble::SetColliderEnabled(bool colliderEnabled) {
  if (Platform::CircleCollider2D* collider = circleCollider.Get()) collider->SetEnabled(colliderEnabled);
}

float Bubble::distancePoint2Line(Platform::Vector3 point, Platform::Vector3 linePoint1, Platform::Vector3 linePoint2) {
  Platform::Vector3 u = linePoint1 - linePoint2;
  const float length = u.Magnitude();
  u = length > 0.00001f ? u / length : Platform::Vector3{};
  const Platform::Vector3 d = point - linePoint1;
  const float c = d.x * u.x + d.y * u.y + d.z * u.z;
  const float dd = d.x * d.x + d.y * d.y + d.z * d.z;
  return std::sqrt(std::fabs(dd - c * c));
}

bool Bubble::IsLive(const Bubble* bubble) {
  return bubble && bubble->IsAlive() && bubble->gameObject().activeInHierarchy();
}

}  // namespace Quorrel
