/*
 * Carries a shot from the launcher to its slot and hands it to the rules. The path form of Shoot
 * sets the state to Shooting, FixedUpdate moves along the corners and sets Stop at the slot, and
 * from there a trigger contact or the delayed overlap check leads to landing. A colour shot is
 * replaced by a board bubble from the pools, while another kind becomes the board bubble itself.
 * LeaveScreen is the way out when the shot cannot land.
 */
#include "shooting/ShootBubble.h"

#include "board/BubblePool.h"
#include "board/ColorBubble.h"
#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/GameStringConst.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RocketBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel {

using Platform::Vector2;
using Platform::Vector3;

namespace {

// A vector shorter than 1e-5 gives zero instead of a division by almost nothing.
Vector3 UnitOrZero(Vector3 v) {
  const float length = v.Magnitude();
  return length < 1e-5f ? Vector3{} : v / length;
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

void ShootBubble::Awake() {
  Bubble::Awake();
  shootBubbleState = ShootBubbleState::Idle;
  gameScreen = Platform::GameObject::Find(GameStringConst::GameScreenObject);
  if (Platform::CircleCollider2D* collider = circleCollider.Get()) radius = collider->radius();
}

void ShootBubble::OnEnable() {
  Bubble::OnEnable();
  // Handed out by its pool: whatever flight it was in when it went back is over, or it would
  // fly off from the launcher on its own.
  shootBubbleState = ShootBubbleState::Idle;
  currentPosIndex = 0;
  // The pool sets the collider's radius after the first creation step.
  if (Platform::CircleCollider2D* collider = circleCollider.Get()) radius = collider->radius();
}

ShootingScreen* ShootBubble::screen() {
  if (!gameScreen) gameScreen = Platform::GameObject::Find(GameStringConst::GameScreenObject);
  return FindImplementation<ShootingScreen>(gameScreen.Get());
}

BubblePool* ShootBubble::pool() {
  if (!bubblePool) bubblePool = gameObject().GetComponentInParent<BubblePool>();
  return bubblePool.Get();
}

bool ShootBubble::stopOrSkip(Vector3 shotBubblePos, Vector3 touchBubblePos, Vector3 shotDir, float radius) {
  return distancePoint2Line(touchBubblePos, shotBubblePos, shotBubblePos + shotDir * 10.0f) <= radius + 0.001f;
}

// Leaves shootBubbleState alone, so the FixedUpdate of this class does not move the shot; a
// subclass has to do so while shooting is true.
void ShootBubble::Shoot(Vector2 dir, float groundHeight, Vector2 virtualHitPoint) {
  topGroundHeight = groundHeight;
  virtualHitPosition = virtualHitPoint;
  shooting = true;
  shootDir = UnitOrZero(Vector3(dir));
}

void ShootBubble::Shoot(const std::vector<Vector3>& positions, Vector2 virtualHitPos) {
  Positions = positions;
  virtualHitPosition = virtualHitPos;
  shootBubbleState = ShootBubbleState::Shooting;
  currentPosIndex = 0;
  // The first leg is aimed from where the bubble stands, not from positions[0]. With fewer than
  // two points the direction is zero and the next step goes straight to the slot.
  shootDir = positions.size() > 1 ? UnitOrZero(positions[1] - transform().position()) : Vector3{};
}

void ShootBubble::FixedUpdate() {
  if (shootBubbleState != ShootBubbleState::Shooting) return;
  Platform::Transform& t = transform();
  Vector3 position = t.position() + shootDir * (Speed * Platform::Time::deltaTime());
  t.SetPosition(position);

  if (!mainCamera) mainCamera = Platform::Camera::main();
  if (Platform::Camera* camera = mainCamera.Get(); camera && camera->WorldToScreenPoint(position).y < 0) LeaveScreen();

  const auto count = static_cast<int32_t>(Positions.size());
  // currentPosIndex is the last corner reached. With three points it goes 0, 1, 2, and the step
  // after reaching 2 takes this branch.
  if (currentPosIndex + 1 >= count) {
    t.SetPosition({virtualHitPosition.x, virtualHitPosition.y, 0});
    shootBubbleState = ShootBubbleState::Stop;
    if (!gameObject().destroyRequested()) StartCoroutine(watchRestingContact());
    return;
  }
  const Vector3 next = Positions[static_cast<size_t>(currentPosIndex + 1)];
  // Zero or less means the corner was reached or overshot in this step. Snapping to it drops the
  // overshoot, so the next leg starts exactly on the aim line.
  if (Dot(shootDir, next - position) <= 0) {
    t.SetPosition(next);
    ++currentPosIndex;
    if (currentPosIndex + 1 < count) shootDir = UnitOrZero(Positions[static_cast<size_t>(currentPosIndex + 1)] - next);
  }
}

void ShootBubble::LeaveScreen() {
  Platform::Destroy(gameObject());
  shootBubbleState = ShootBubbleState::Idle;
  ShootingScreen* s = screen();
  if (s) s->UnlockInput();
  EventManager::RaiseEvent(GameEndEvent(GameEndType::Fly));
  // A special or bought booster shot gives the launcher back its queue; the rocket does that itself.
  if (!dynamic_cast<ShootColorBubble*>(this) && !dynamic_cast<RocketBubble*>(this))
    if (PlayerBubbles* launcher = s ? s->GetPlayerBubbles() : nullptr) launcher->OnSpecialBubbleShot();
}

// Stay is needed rather than enter: a contact that began in flight was ignored and gives no second
// enter event at the slot.
void ShootBubble::OnTriggerStay2D(Platform::Collider2D& other) {
  if (shootBubbleState != ShootBubbleState::Stop) return;
  if (other.gameObject().CompareTag(GameStringConst::TopLine)) {
    LandOnTopLine();
    return;
  }
  DoTrigger(other);
}

void ShootBubble::DoTrigger(Platform::Collider2D& other) {
  Platform::GameObject& object = other.gameObject();
  auto* touched = object.GetComponent<Bubble>();
  if (touched && object.CompareTag(GameStringConst::BoardBubbleTag) && shootBubbleState == ShootBubbleState::Stop)
    Stop(touched);
}

// Only a colour shot gets a replacement. The new bubble takes over the shot's GameLogic reference.
Bubble* ShootBubble::TakeBoardBubble(Vector3 position) {
  const auto* colorShot = dynamic_cast<const ShootColorBubble*>(this);
  BubblePool* bubbles = pool();
  Platform::ObjectPool* colorPool = colorShot && bubbles ? bubbles->GetColorBubblePool(colorShot->Type()) : nullptr;
  Platform::GameObject* object = colorPool ? colorPool->GetObject(position) : nullptr;
  Bubble* board = object ? object->GetComponent<Bubble>() : nullptr;
  if (!board) return nullptr;
  object->SetTag(GameStringConst::BoardBubbleTag);
  board->GameLogic = GameLogic;
  return board;
}

void ShootBubble::ReturnToLauncherPool() {
  BubblePool* bubbles = pool();
  if (Platform::ObjectPool* launcherPool = bubbles ? bubbles->shootColorPool.Get() : nullptr)
    launcherPool->ReturnObject(&gameObject());
}

void ShootBubble::LandOnTopLine() {
  Quorrel::GameLogic* logic = GameLogic.Get();
  if (!logic) {
    LeaveScreen();
    return;
  }
  if (!dynamic_cast<ShootColorBubble*>(this)) {
    newBubble = this;
    logic->HandleTopRowMatches(*this);
    return;
  }
  Bubble* board = TakeBoardBubble(transform().position());
  if (!board) {
    LeaveScreen();
    return;
  }
  // Set before the rules run, so that LandsAs() already names the board bubble while they work.
  // The shot goes back to its pool afterwards, because the rules receive it by reference.
  newBubble = board;
  logic->HandleTopRowMatches(*this);
  ReturnToLauncherPool();
}

void ShootBubble::Stop(Bubble* touchedBubble) {
  if (shootBubbleState != ShootBubbleState::Stop || !touchedBubble) return;
  // Changed first, so that a second contact finds another state and returns above.
  shootBubbleState = ShootBubbleState::Idle;
  shooting = false;
  Quorrel::GameLogic* logic = GameLogic.Get();
  const Vector3 slot{virtualHitPosition.x, virtualHitPosition.y, 0};
  if (dynamic_cast<ShootColorBubble*>(this)) {
    Bubble* board = TakeBoardBubble(slot);
    if (!board || !logic) {
      LeaveScreen();
      return;
    }
    newBubble = board;
    logic->HandleMatches(*this, *board, *touchedBubble);
    ReturnToLauncherPool();
    return;
  }
  if (!logic) {
    LeaveScreen();
    return;
  }
  // A shot without a colour keeps its own object, which is passed as both the shot and the landed
  // bubble.
  newBubble = this;
  transform().SetPosition(slot);
  gameObject().SetActive(true);
  logic->HandleMatches(*this, *this, *touchedBubble);
}

Platform::Routine ShootBubble::watchRestingContact() {
  co_await Platform::WaitForSeconds{kRestingContactGrace};
  // Stop may have landed the shot during the wait; the state is then Idle and nothing more is
  // done.
  if (shootBubbleState == ShootBubbleState::Stop) LandOnNearestContact();
}

void ShootBubble::LandOnNearestContact() {
  Platform::CircleCollider2D* own = circleCollider.Get();
  // A world radius of 0.4 searches 0.42, enough to find a neighbour that only meets it edge to
  // edge.
  const float reach = (own ? own->worldShape().radius : radius) * (1.0f + kRestingContactSkin);
  // Creation order, as contacts are reported.
  for (Platform::Collider2D* other : Platform::Physics2D::OverlapCircleAll(transform().position(), reach)) {
    Platform::GameObject& object = other->gameObject();
    if (&object == &gameObject()) continue;
    // The first match in the reported order decides, not the shortest distance.
    if (object.CompareTag(GameStringConst::TopLine)) {
      LandOnTopLine();
      return;
    }
    if (object.CompareTag(GameStringConst::BoardBubbleTag) && object.GetComponent<Bubble>()) {
      Stop(object.GetComponent<Bubble>());
      return;
    }
  }
  LeaveScreen();
}

}  // namespace Quorrel
