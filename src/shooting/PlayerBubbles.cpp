/*
 * Holds the launcher's two-bubble queue, the shot budget and the special shots. currentBubble is
 * what a tap fires: normally the primary, or a special or booster standing in for it. A normal
 * shot spends one of the budget and starts a refill, in which the secondary travels to the primary
 * slot and a new secondary is dealt. The flags for swapping, refilling, a loaded special and the
 * end bonus decide which actions are refused, so each path that sets one must also reach the place
 * that clears it.
 */
#include "shooting/PlayerBubbles.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GameSoundStringConst.h"
#include "services/GameStringConst.h"
#include "services/SoundPlayer.h"
#include "shooting/Energy.h"
#include "shooting/RocketBubble.h"
#include "shooting/ShootBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/Shooter.h"
#include "shooting/SpecialBubble.h"
#include "shooting/SwapBubble.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::Ref;
using Platform::Sequence;
using Platform::Tween;
using Platform::Vector2;
using Platform::Vector3;

namespace {

constexpr float kSpecialEntryDx = -1.5f;
constexpr float kSpecialEntryDy = 0.5f;
constexpr float kBonusMinX = -2, kBonusMaxX = 2, kBonusMinY = 1, kBonusMaxY = 2;

Bubble* BubbleOf(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o ? o->GetComponent<Bubble>() : nullptr;
}

// Queued and still on screen: a bubble given back to its pool is inactive.
bool Present(const Ref<GameObject>& object) {
  const GameObject* o = object.Get();
  return o && o->activeInHierarchy();
}

// An object without a pool, or one its pool does not take back, is destroyed instead, so either
// way it leaves play.
void ReturnToItsPool(GameObject* object) {
  if (!Platform::IsLive(object)) return;
  auto* pooled = object->GetComponent<Platform::PooledObject>();
  if (!pooled || !pooled->ReturnToPool()) Platform::Destroy(object);
}

// Shown in the launcher and at rest: not fired (in flight, or given back to its pool) and not
// hidden behind a loaded special.
bool InLauncher(const Ref<GameObject>& object) {
  const Bubble* bubble = BubbleOf(object);
  return bubble && Present(object) && bubble->shootBubbleState == ShootBubbleState::Idle;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

// The local z rotation nearest the current one that shows `degrees`.
float NearestTurn(float current, float degrees) {
  // fmod keeps the sign, so the difference is folded into -180 to 180. From 350 to 10 it is -340,
  // which becomes 20, and the result is 370: a short turn forward instead of a long one back.
  float delta = std::fmod(degrees - current, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return current + delta;
}

}  // namespace

std::string PlayerBubbles::BoosterCountKey(PurchasableBoosterBubbleType type) {
  return kBoosterCountKeyPrefix + std::to_string(static_cast<int32_t>(type));
}

// A fired primary stays in its field until the refill arc ends, so this remains true between
// shots. countShot empties the field when the budget reaches zero.
bool PlayerBubbles::HasBubblesLeftToShoot() const { return static_cast<bool>(primaryBubble); }

Bubble* PlayerBubbles::LastShotBubble() const { return lastShotBubble.Get(); }

// The pivot is an interface element, so its place is converted to world space on each call.
// Without a pivot the slot is the origin.
Vector3 PlayerBubbles::PrimarySlot() const {
  Platform::RectTransform* pivot = primaryBubblePivot.Get();
  return pivot ? Platform::CanvasUtils::CanvasToWorldPoint(*pivot) : Vector3{};
}

Vector3 PlayerBubbles::SecondarySlot() const {
  Platform::RectTransform* pivot = secondaryBubblePivot.Get();
  return pivot ? Platform::CanvasUtils::CanvasToWorldPoint(*pivot) : Vector3{};
}

Energy* PlayerBubbles::orb(Orb which) const {
  const GameObject* object = which == Orb::Energy ? energyObject.Get() : rocketObject.Get();
  return object ? object->GetComponent<Energy>() : nullptr;
}

void PlayerBubbles::showShotsLeft() {
  if (Platform::Text* label = numBubblesText.Get()) label->SetText(std::to_string(numBubblesLeft));
}

// --- Level set-up ---

void PlayerBubbles::Initialize(const LevelInfo& levelInfo) {
  currentLevelInfo = levelInfo;
  primaryBubble.Reset();
  secondaryBubble.Reset();
  currentBubble.Reset();
  // A flag left true from an earlier level would make SwapBubbles and loadSpecial refuse in the
  // new one.
  swappingBubbles = false;
  spawningNextBubbles = false;
  IsSpecialBubbleActive = false;
  continuousDestoryCount = 0;

  // The stock lives in PlayerPrefs under a key per booster type; these counters are working copies
  // that loadSpecial and returnSpecial write back.
  energyCount = Platform::PlayerPrefs::GetInt(BoosterCountKey(PurchasableBoosterBubbleType::Energy));
  roketCount = Platform::PlayerPrefs::GetInt(BoosterCountKey(PurchasableBoosterBubbleType::Rocket));
  if (Energy* energy = orb(Orb::Energy)) {
    energy->setAvaliable(levelInfo.Number, GameplayConstants::EnergyGuideLevelRequest);
    energy->setProgress(static_cast<float>(energyCount));
  }
  if (Energy* rocket = orb(Orb::Rocket)) {
    rocket->setAvaliable(levelInfo.Number, GameplayConstants::RocketGuideLevelRequest);
    rocket->setProgress(static_cast<float>(roketCount));
  }

  StopEnergyOrbParticles();
  numBubblesUseCount = 0;
  numBubblesLeft = levelInfo.NumBubbles;
  showShotsLeft();
}

void PlayerBubbles::Reset() {
  showEnergyGuide = false;
  showRocketGuide = false;
}

Platform::Routine PlayerBubbles::SpawnInitialBubbles() {
  // The slots below are derived from interface elements, so they are read only once the frame has
  // ended.
  co_await Platform::WaitForEndOfFrame{};
  const Vector3 slot = PrimarySlot();
  if (Quorrel::Shooter* aim = Shooter.Get()) aim->transform().SetPosition(slot);
  if (Quorrel::SwapBubble* ring = swapBubble.Get())
    if (GameObject* icon = SwapBubblesIcon.Get())
      ring->transform().SetPosition(Platform::CanvasUtils::CanvasToWorldPoint(Platform::RectTransform::Of(*icon)));
  showBulletReadyAnim();
  StartCoroutine(CreatePrimaryBubbleWithAnim());
}

Platform::Routine PlayerBubbles::CreatePrimaryBubbleWithAnim() {
  co_await Platform::WaitForSeconds{kFirstBubbleDelay};
  Quorrel::BubbleFactory* factory = BubbleFactory.Get();
  // Dealt before the secondary, so the first bubble the factory hands out goes to the primary
  // slot.
  primaryBubble = factory ? factory->createNextColorBubble(false) : nullptr;
  CreateSecondaryBubble();
  // Firing becomes possible here, since takeShot refuses while currentBubble is empty.
  currentBubble = primaryBubble;
  if (GameObject* primary = primaryBubble.Get()) {
    primary->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    primary->transform().SetPosition(PrimarySlot());
    Tween::Scale(primary->transform(), 1.0f, kFirstBubbleGrow);
  }
  co_await Platform::WaitForSeconds{kFirstBubbleDelay};
  setShotColorBubbleBg();
}

void PlayerBubbles::CreateSecondaryBubble() {
  Quorrel::BubbleFactory* factory = BubbleFactory.Get();
  secondaryBubble = factory ? factory->createNextColorBubble(false) : nullptr;
  if (GameObject* secondary = secondaryBubble.Get()) secondary->transform().SetPosition(SecondarySlot());
}

// --- Firing ---

Quorrel::ShootBubble* PlayerBubbles::takeShot() {
  ShootingScreen* screen = GameScreen.Get();
  GameObject* loaded = currentBubble.Get();
  auto* shot = loaded ? loaded->GetComponent<Quorrel::ShootBubble>() : nullptr;
  // Every refusal comes before the sound and the input lock, so a refused shot leaves no lock
  // behind. After a shot currentBubble is empty, which blocks another until the refill or the end
  // of a special sets it again.
  if (isPlayingEndGameSequence || !shot || swappingBubbles || (screen && screen->IsInputLocked())) return nullptr;
  SoundPlayer::PlaySoundFx(GameSoundStringConst::Shoot);
  // The rules unlock it once the shot has been resolved.
  if (screen) screen->LockInput();
  return shot;
}

// Runs after the bubble has been launched. currentBubble is emptied for every kind of shot, but a
// special or booster leaves the budget and the queue as they are, and OnSpecialBubbleShot later
// makes the same primary current again.
void PlayerBubbles::countShot(Quorrel::ShootBubble& shot) {
  lastShotBubble = &shot;
  currentBubble.Reset();
  if (IsSpecialBubbleActive) return;  // special shots keep the budget
  // With 2 left, a shot makes it 1 and starts a refill. With 1 left it becomes 0, the primary is
  // emptied and no refill follows.
  --numBubblesLeft;
  ++numBubblesUseCount;
  if (numBubblesLeft > 0) {
    showShotsLeft();
    StartCoroutine(SpawnNextBubbles(kRefillDelay));
  } else {
    primaryBubble.Reset();
    showShotsLeft();
  }
}

void PlayerBubbles::ShootBubble(Vector2 shootDir, Vector2 hitPoint, float topGroundHeight, Vector2 virtualHitPoint) {
  Quorrel::ShootBubble* shot = takeShot();
  if (!shot) return;
  lastShotDir = {shootDir.x, shootDir.y, 0};
  const Vector3 at = shot->transform().position();
  shot->transform().SetPosition({at.x, hitPoint.y, at.z});
  shot->Shoot(shootDir, topGroundHeight, virtualHitPoint);
  countShot(*shot);
}

void PlayerBubbles::ShootBubble(const std::vector<Vector3>& points, Vector2 virtualHitPos) {
  Quorrel::ShootBubble* shot = takeShot();
  if (!shot) return;
  shot->Shoot(points, virtualHitPos);
  countShot(*shot);
}

Platform::Routine PlayerBubbles::SpawnNextBubbles(float delay) {
  if (spawningNextBubbles) co_await Platform::NextFrame{};
  // Stays true until onRefillArcEnd; meanwhile swaps and orb loads are refused, as the secondary
  // is about to change slots.
  spawningNextBubbles = true;
  co_await Platform::WaitForSeconds{delay};
  Sequence arc = rotateSecBubble2PriPos(PrimarySlot(), SecondarySlot());
  // The callback uses a bare `this`, so the sequence is linked to the launcher and ends with it.
  arc.AppendCallback([this] { onRefillArcEnd(); }).SetLink(*this);
}

// Promotes the secondary once its arc is over. Until this runs, primaryBubble still refers to the
// bubble that was fired.
void PlayerBubbles::onRefillArcEnd() {
  primaryBubble = secondaryBubble;
  currentBubble = primaryBubble;
  if (GameObject* primary = primaryBubble.Get()) primary->transform().SetPosition(PrimarySlot());
  setShotColorBubbleBg();
  // The budget includes the primary, so a new secondary needs at least 2. With 1 left both fields
  // refer to the same bubble and spawningNextBubbles stays true, which keeps SwapBubbles refusing.
  if (numBubblesLeft >= 2) {
    CreateSecondaryBubble();
    spawningNextBubbles = false;
  }
}

std::vector<Vector3> PlayerBubbles::getWarPointSecond(Vector3 primaryPos, Vector3 secondaryPos) const {
  const Platform::Text* label = numBubblesText.Get();
  const Vector3 l = label ? label->transform().position() : Vector3{};
  // The arc follows a circle centred on the shots-left label, its radius the vertical distance
  // from the label to the primary slot. The middle points lie at 0, 30 and 60 degrees: with the
  // label at (0, 0) and the primary at (0, 2) they are (2, 0), (1.73, 1) and (1, 1.73).
  const float r = std::fabs(primaryPos.y - l.y);
  return {secondaryPos,
          {l.x + r, l.y, 0},
          {l.x + 0.8660254f * r, l.y + 0.5f * r, 0},
          {l.x + 0.49999997f * r, l.y + 0.86602545f * r, 0},
          primaryPos};
}

Sequence PlayerBubbles::rotateSecBubble2PriPos(Vector2 primaryBubblePos, Vector2 secondaryBubblePos) {
  const std::vector<Vector3> waypoints = getWarPointSecond(primaryBubblePos, secondaryBubblePos);
  Sequence sequence = Sequence::Create();
  // Without a secondary the sequence is returned empty, so callers can append their callback
  // without a check.
  if (GameObject* secondary = secondaryBubble.Get())
    sequence.Append(Tween::Path(secondary->transform(), waypoints, kArcSeconds, Platform::PathType::CatmullRom));
  return sequence;
}

// --- Swap and taps ---

void PlayerBubbles::SwapBubbles() {
  GameObject* primary = primaryBubble.Get();
  GameObject* secondary = secondaryBubble.Get();
  // A special hides both bubbles, and during a refill the secondary is already on its way, so
  // exchanging them then would mix up the slots.
  if (swappingBubbles || spawningNextBubbles || !primary || !secondary || IsSpecialBubbleActive) return;
  SoundPlayer::PlaySoundFx(GameSoundStringConst::Button);
  const Vector3 p = primary->transform().position();
  const Vector3 s = secondary->transform().position();
  const Platform::Text* label = numBubblesText.Get();
  const Vector3 l = label ? label->transform().position() : Vector3{};
  // Same circle as the secondary's arc. With the label at (0, 0) and the primary at (0, 2), the
  // primary passes (-2, 0) and (0, -2) before it reaches the secondary's place.
  const float r = std::fabs(p.y - l.y);
  // Round the left and bottom of the circle while the secondary goes round the right.
  const std::vector<Vector3> primaryPath{p, {l.x - r, l.y, 0}, {p.x, l.y - r, 0}, s};
  // Blocks firing, orb loads and boosters until the callback below, because the fields don't match
  // the picture while the bubbles move.
  swappingBubbles = true;
  Sequence swap = rotateSecBubble2PriPos(p, s);
  // Inserted at time 0, so both bubbles move together; appending it would make the primary wait
  // for the secondary's arc.
  swap.Insert(0, Tween::Path(primary->transform(), primaryPath, kArcSeconds, Platform::PathType::CatmullRom));
  swap.AppendCallback([this] {
    std::swap(primaryBubble, secondaryBubble);
    currentBubble = primaryBubble;
    swappingBubbles = false;
    setShotColorBubbleBg();
  }).SetLink(*this);
}

void PlayerBubbles::ProcessInput(GameObject* go) {
  // A null object is turned away here, so it can't match an unset icon or orb part below.
  if (IsSpecialBubbleActive || isPlayingEndGameSequence || !go) return;
  if (go == SwapBubblesIcon.Get()) {
    if (auto* animator = go->GetComponent<Platform::Animator>()) animator->SetTrigger("Pressed");
    SwapBubbles();
    return;
  }
  for (Orb which : {Orb::Energy, Orb::Rocket}) {
    const Energy* widget = orb(which);
    // Either of the widget's two objects starts the same load; loadSpecial then chooses between
    // loading and the purchase popup by the stock.
    if (!widget || (go != widget->clickRect.Get() && go != widget->Add.Get())) continue;
    if (which == Orb::Energy) {
      CreateEnergyBubble();
    } else {
      CreateRocketBubble();
    }
    return;
  }
}

bool PlayerBubbles::replaceIfColorGone(Ref<GameObject>& slot, Vector3 at) {
  const Bubble* bubble = BubbleOf(slot);
  const auto* shot = dynamic_cast<const ShootColorBubble*>(bubble);
  // The factory is used without a check: changePriSecBubbleIfNeeded, which calls this, has made
  // sure it exists.
  const std::vector<ColorBubbleType>& colors = BubbleFactory->ColorBubbleTypes;
  // Keeps the bubble when it isn't a colour shot, is already being destroyed, or has a colour the
  // factory still offers.
  if (!shot || shot->IsBeingDestroyed || std::find(colors.begin(), colors.end(), shot->Type()) != colors.end())
    return false;
  GameObject* old = slot.Get();
  ReturnToItsPool(old);
  if (auto* gone = old->GetComponent<Bubble>()) gone->IsBeingDestroyed = true;
  // `slot` is the queue field itself, so assigning it puts the new bubble in the queue; it must
  // then be moved to the slot's place.
  slot = BubbleFactory->CreateRandomColorBubble(false);
  if (GameObject* fresh = slot.Get()) fresh->transform().SetPosition(at);
  return true;
}

void PlayerBubbles::changePriSecBubbleIfNeeded() {
  Quorrel::BubbleFactory* factory = BubbleFactory.Get();
  // With an empty colour list every colour would count as gone and both bubbles would be replaced
  // needlessly.
  if (!factory || factory->ColorBubbleTypes.empty() || !primaryBubble) return;
  const Bubble* primary = BubbleOf(primaryBubble);
  if (primary && primary->IsBeingDestroyed) return;
  // The level's fixed colour sequence is dealt as authored.
  if (factory->predefinedIndex < static_cast<int32_t>(currentLevelInfo.predefinedColors.size())) return;
  // Only a primary waiting in the launcher is replaced. One already fired (in flight, or landed
  // and back in its pool) is the refill's to replace: taking it back would leave the shot
  // unresolved. One hidden behind a loaded special waits for the next refresh.
  if (InLauncher(primaryBubble) && replaceIfColorGone(primaryBubble, PrimarySlot())) {
    setShotColorBubbleBg();
    // The old primary has gone back to its pool, so currentBubble must follow the replacement or
    // the next shot would use the returned one.
    currentBubble = primaryBubble;
  }
  if (secondaryBubble) replaceIfColorGone(secondaryBubble, SecondarySlot());
}

// Hiding works through the active state, which InLauncher tests; that is how a primary behind a
// special escapes replacement.
void PlayerBubbles::setShotColorBubbleActive(bool isactive) {
  SetActive(secondaryBubble, isactive);
  SetActive(primaryBubble, isactive);
  setShotColorBubbleBg();
}

void PlayerBubbles::setShotColorBubbleBg() {
  const auto* shot = dynamic_cast<const ShootColorBubble*>(BubbleOf(primaryBubble));
  // An empty slot or a bubble that isn't a colour shot leaves the ring's background unchanged.
  if (!shot) return;
  if (Quorrel::SwapBubble* ring = swapBubble.Get()) ring->changeBulletBg(shot);
}

void PlayerBubbles::showBulletReadyAnim() {
  ShootingScreen* screen = GameScreen.Get();
  FxPool* fx = screen ? screen->GetFxPool() : nullptr;
  Platform::ObjectPool* pool = fx ? fx->BulletReadyParticlePool.Get() : nullptr;
  if (!pool) return;
  const Vector3 slot = PrimarySlot();
  pool->GetObject(Vector3{slot.x, slot.y, 0});
}

void PlayerBubbles::OnGameContinued(bool isAd) {
  // The budget is set to the extra amount, not increased by it.
  numBubblesLeft = isAd ? GameConfig.ADExtraBubbles : GameConfig.NumExtraBubbles;
  showShotsLeft();
  swappingBubbles = false;
  // The refill before the last shot leaves this true, so it must be cleared or swaps and orb loads
  // would stay refused.
  spawningNextBubbles = false;
  // The secondary left beside an empty launcher makes way for the new pair.
  const Bubble* waiting = BubbleOf(secondaryBubble);
  // After a refill with 1 shot left, the secondary field still refers to the bubble fired last.
  // The idle test keeps that one from being pulled back from its flight or the board.
  if (Present(secondaryBubble) && secondaryBubble != primaryBubble.Get() && waiting &&
      waiting->shootBubbleState == ShootBubbleState::Idle)
    ReturnToItsPool(secondaryBubble.Get());
  secondaryBubble.Reset();
  StartCoroutine(SpawnInitialBubbles());
}

// --- End of level ---

float PlayerBubbles::EndGameBurstInterval(int32_t shotsLeft) {
  // The whole bonus is meant to fit a fixed time by count: up to 10 shots share 0.5 seconds, 11 to
  // 20 share 1, and more share 2. So 5 shots give 0.1 each and 40 give 0.05.
  if (shotsLeft <= 0) return 0;
  const float n = static_cast<float>(shotsLeft);
  if (shotsLeft > 20) return 2.0f / n;
  if (shotsLeft >= 11) return 1.0f / n;
  return 0.5f / n;
}

void PlayerBubbles::PlayEndOfGameSequence() { StartCoroutine(PlayEndGameSequence()); }

Platform::Routine PlayerBubbles::PlayEndGameSequence() {
  // Refuses shots, taps and specials while the leftover bubbles are spent.
  isPlayingEndGameSequence = true;
  co_await Platform::WaitForSeconds{GameplayConstants::EndOfGameBubbleSequenceStartingDelay};
  if (Quorrel::BubbleFactory* factory = BubbleFactory.Get()) factory->ResetAvailableShootingBubbles(currentLevelInfo);
  SoundPlayer::PlaySoundFx(GameSoundStringConst::Fireworks);
  // Fixed from the starting count; taken again inside the loop it would change as the budget
  // shrinks.
  const float interval = EndGameBurstInterval(numBubblesLeft);
  // The moves die with their bubbles, not with the launcher: their callbacks check it is there.
  const Ref<PlayerBubbles> self = this;
  // The count drops in endGameLogic, either directly below or through the primary's move callback,
  // so the loop depends on each of those moves completing.
  while (numBubblesLeft > 0) {
    const Vector3 target{Platform::Random::Range(kBonusMinX, kBonusMaxX), Platform::Random::Range(kBonusMinY, kBonusMaxY), 0};
    if (GameObject* primary = primaryBubble.Get(); primary && Present(primaryBubble)) {
      // Captures this particular bubble, because endGameLogic puts another into primaryBubble.
      Ref<GameObject> bubble = primary;
      Tween::Move(primary->transform(), target, interval).OnComplete([self, bubble] {
        if (PlayerBubbles* launcher = self.Get()) launcher->burstBonusBubble(bubble, true);
      });
    } else {
      // No bubble to burst still spends the shot, so the bonus always reaches its end.
      endGameLogic();
    }
    // The secondary bursts as an extra and spends no shot. It is skipped when both fields refer to
    // one bubble, which would otherwise get two moves.
    if (GameObject* secondary = secondaryBubble.Get(); secondary && Present(secondaryBubble) && secondary != primaryBubble.Get()) {
      Ref<GameObject> bubble = secondary;
      secondary->transform().SetLocalScale({1, 1, 1});
      Tween::Move(secondary->transform(), target, interval).OnComplete([self, bubble] {
        if (PlayerBubbles* launcher = self.Get()) launcher->burstBonusBubble(bubble, false);
      });
    }
    co_await Platform::WaitForSeconds{interval};
  }
  co_await Platform::WaitForEndOfFrame{};
  if (ShootingScreen* screen = GameScreen.Get()) screen->CloseLevelCompletedAnimation();
  isPlayingEndGameSequence = false;
}

void PlayerBubbles::burstBonusBubble(Ref<GameObject> bubble, bool consumesShot) {
  Quorrel::GameLogic* logic = GameLogic.Get();
  if (logic && bubble) logic->DestroyBubble(bubble->GetComponent<ShootColorBubble>(), true, false, true);
  // The shot is spent even if the bubble or the rules are gone, so the countdown goes on.
  if (consumesShot) endGameLogic();
}

void PlayerBubbles::endGameLogic() {
  // One step of the bonus: from 3 it goes to 2 and deals a new primary, while from 1 it goes to 0
  // and takes the ending branch below.
  --numBubblesLeft;
  ++numBubblesUseCount;
  if (numBubblesLeft > 0) {
    showShotsLeft();
    Quorrel::BubbleFactory* factory = BubbleFactory.Get();
    primaryBubble = factory ? factory->createNextColorBubble(true) : nullptr;
    if (GameObject* primary = primaryBubble.Get()) primary->transform().SetPosition(PrimarySlot());
    return;
  }
  primaryBubble.Reset();
  if (Platform::Text* label = numBubblesText.Get()) label->SetText("0");
  // CheckoutStar stands first, so it is called whether or not the game is already won; EndGame
  // gets true only if it succeeds and GameWon is false.
  if (Quorrel::GameLogic* logic = GameLogic.Get()) logic->EndGame(logic->CheckoutStar() && !logic->GameWon);
}

Vector3 PlayerBubbles::getEnergyPosition() const {
  const Energy* energy = orb(Orb::Energy);
  return energy ? energy->getBallPosition() : Vector3{};
}

void PlayerBubbles::StopEnergyOrbParticles() {
  if (Platform::ParticleSystem* particles = EnergyOrbParticles.Get(); particles && particles->isPlaying()) particles->Stop();
}

void PlayerBubbles::OnGameEnded() {
  if (Platform::ParticleSystem* particles = EnergyOrbParticles.Get()) particles->Stop();
}

// --- Special shots ---

void PlayerBubbles::CreateEnergyBubble() { loadSpecial(Orb::Energy); }

void PlayerBubbles::CreateRocketBubble() { loadSpecial(Orb::Rocket); }

void PlayerBubbles::openPurchasePopup(Orb which) {
  ShootingScreen* screen = GameScreen.Get();
  if (!screen) return;
  const PurchasableBoosterBubbleType type =
      which == Orb::Energy ? PurchasableBoosterBubbleType::Energy : PurchasableBoosterBubbleType::Rocket;
  // The popup may open and close after the launcher is gone, so the callbacks hold a Ref and check
  // it before touching the stock.
  Ref<PlayerBubbles> self = this;
  screen->OpenPopup(kBuyBoostersPopup, [self, which, type](GameObject& popup) {
    BoosterPurchasePopup* purchase = FindImplementation<BoosterPurchasePopup>(&popup);
    if (!purchase) return;
    purchase->Initialize(type, nullptr);
    // Whatever the outcome, the orb shows the stock as stored.
    purchase->AddCloseListener([self, which, type] {
      PlayerBubbles* launcher = self.Get();
      if (!launcher) return;
      int32_t& stock = which == Orb::Energy ? launcher->energyCount : launcher->roketCount;
      stock = Platform::PlayerPrefs::GetInt(BoosterCountKey(type));
      if (Energy* widget = launcher->orb(which)) widget->setProgress(static_cast<float>(stock));
    });
  });
}

// Refusals come first: silently during a swap, refill or bonus, with a toast when the orb is
// locked or a special is loaded, and with the purchase popup when the stock is empty. Past those
// checks a unit is spent and saved, the special is taken from its pool, and createSpecialBubble
// puts it in the primary's place.
void PlayerBubbles::loadSpecial(Orb which) {
  if (swappingBubbles || spawningNextBubbles) return;
  // The placement needs a primary to stand in for and no bonus playing; without them it is
  // refused here, before a unit is spent.
  if (isPlayingEndGameSequence || !BubbleOf(primaryBubble)) return;
  Energy* widget = orb(which);
  const GameObject* lock = widget ? widget->Lock.Get() : nullptr;
  if (IsSpecialBubbleActive || (lock && lock->activeSelf())) {
    if (widget) widget->ShowToast(kUnavailableToast);
    return;
  }
  const bool energy = which == Orb::Energy;
  int32_t& stock = energy ? energyCount : roketCount;
  if (stock <= 0) {
    openPurchasePopup(which);
    return;
  }
  if (energy) {
    StopEnergyOrbParticles();
  } else {
    continuousDestoryCount = 0;
  }
  // The unit is spent on loading, not on firing. A stock of 3 is saved as 2 here, and
  // returnSpecial makes it 3 again if the special is handed back unfired.
  --stock;
  if (widget) widget->setProgress(static_cast<float>(stock));
  const PurchasableBoosterBubbleType type = energy ? PurchasableBoosterBubbleType::Energy : PurchasableBoosterBubbleType::Rocket;
  Platform::PlayerPrefs::SetInt(BoosterCountKey(type), stock);

  Quorrel::BubblePool* pools = BubblePool.Get();
  Platform::ObjectPool* pool =
      pools ? (energy ? pools->EnergyBubblePool.Get() : pools->rocketBubblePool.Get()) : nullptr;
  GameObject* special = pool ? pool->GetObject() : nullptr;
  if (energy) {
    energyBubble = special;
    // The tail stays off while the ball travels from the orb; the end of AnimSpecialBubble turns
    // it on.
    setEnergyTailActive(false);
  } else {
    rocketBubble = special;
    // The rocket may still point where it last flew.
    if (auto* sprite = special ? special->GetComponentInChildren<Platform::SpriteRenderer>(true) : nullptr) {
      Platform::Transform& visual = sprite->transform();
      Tween::Rotate(visual, NearestTurn(visual.localRotation(), 0), kRocketStraightenSeconds);
    }
  }
  createSpecialBubble(special, widget ? widget->clickRect.Get() : nullptr);
  if (ShootingScreen* screen = GameScreen.Get()) {
    Ref<PlayerBubbles> self = this;
    // The screen gets the way to hand the loaded special back; `which` tells returnSpecial whose
    // stock to refund.
    screen->HiddenEnergyUI([self, which] {
      if (PlayerBubbles* launcher = self.Get()) launcher->returnSpecial(which);
    });
  }
}

void PlayerBubbles::createSpecialBubble(GameObject* special, GameObject* target) {
  Bubble* primary = BubbleOf(primaryBubble);
  if (isPlayingEndGameSequence || !Platform::IsLive(special) || !special->GetComponent<SpecialBubble>() || !primary)
    return;
  IsSpecialBubbleActive = true;
  // The hidden primary gives up its collider while the special stands in its place; returnSpecial
  // and OnSpecialBubbleShot turn it on again.
  primary->SetColliderEnabled(false);
  special->SetTag(GameStringConst::LauncherBubbleTag);
  special->GetComponent<SpecialBubble>()->GameLogic = GameLogic;
  Vector3 at = target ? Platform::CanvasUtils::CanvasToWorldPoint(Platform::RectTransform::Of(*target)) : PrimarySlot();
  at.z = 0;
  special->transform().SetPosition(at);
  AnimSpecialBubble(special);
  // From here takeShot fires the special, while primaryBubble keeps the hidden bubble for later.
  currentBubble = special;
  setShotColorBubbleActive(false);
  if (Quorrel::SwapBubble* ring = swapBubble.Get()) {
    ring->showOrHideArrow(false);
    ring->showOrHideBg(false);
  }
}

void PlayerBubbles::AnimSpecialBubble(GameObject* special) {
  if (!Platform::IsLive(special)) return;
  const Vector3 p = special->transform().position();
  const Vector3 slot = PrimarySlot();
  // The middle point bends the path to the left and slightly up: from an orb at (2, -4) the
  // special passes (0.5, -3.5) on its way to the slot.
  const std::vector<Vector3> waypoints{p, {p.x + kSpecialEntryDx, p.y + kSpecialEntryDy, p.z}, {slot.x, slot.y, 0}};
  auto* rocket = special->GetComponent<RocketBubble>();
  // Off during the entry; the callback below turns it on when the rocket has arrived.
  if (rocket) SetActive(rocket->trail, false);
  Ref<GameObject> target = special;
  Sequence::Create()
      .Append(Tween::Path(special->transform(), waypoints, kArcSeconds, Platform::PathType::CatmullRom))
      .AppendInterval(kSpecialEntryPause)
      .AppendCallback([this, target] {
        // The special may have been destroyed during the path and the pause, so it is looked up
        // again.
        GameObject* shot = target.Get();
        if (!shot || shot->transform().childCount() == 0) return;
        GameObject& visual = shot->transform().GetChild(0)->gameObject();
        auto* animator = visual.GetComponent<Platform::Animator>();
        // A picture without an animator gets one; a pooled special then keeps it for its next use.
        if (!animator) animator = &visual.AddComponent<Platform::Animator>();
        const char* shake = kEnergyShake;
        if (auto* flying = shot->GetComponent<RocketBubble>()) {
          SetActive(flying->trail, true);
          shake = kRocketShake;
        } else {
          setEnergyTailActive(true);
        }
        animator->SetController(std::string_view(shake));
        animator->speed = kSpecialShakeSpeed;
      })
      .SetLink(*this);
}

void PlayerBubbles::setEnergyTailActive(bool active) {
  GameObject* ball = energyBubble.Get();
  if (!ball) return;
  auto* picture = ball->GetComponentInChildren<Platform::SpriteRenderer>(true);
  if (!picture) return;
  // The tail is found by name directly from the ball's picture, so renaming that object in the
  // template would leave it unswitched.
  if (Platform::Transform* tail = picture->transform().Find(kEnergyTrail)) tail->gameObject().SetActive(active);
}

void PlayerBubbles::returnEnergyBall() { returnSpecial(Orb::Energy); }

void PlayerBubbles::returnRocketBall() { returnSpecial(Orb::Rocket); }

void PlayerBubbles::restoreLauncher() {
  if (Quorrel::SwapBubble* ring = swapBubble.Get()) {
    ring->showOrHideArrow(true);
    ring->showOrHideBg(true);
  }
}

// Takes back a special that was loaded but not fired: the queue is shown again, the primary
// becomes current with its collider on, the unit is refunded and saved, and input is unlocked.
void PlayerBubbles::returnSpecial(Orb which) {
  const bool energy = which == Orb::Energy;
  IsSpecialBubbleActive = false;
  setShotColorBubbleActive(true);
  currentBubble = primaryBubble;
  if (Bubble* primary = BubbleOf(primaryBubble)) primary->SetColliderEnabled(true);

  ReturnToItsPool(energy ? energyBubble.Get() : rocketBubble.Get());
  int32_t& stock = energy ? energyCount : roketCount;
  ++stock;
  if (Energy* widget = orb(which)) widget->setProgress(static_cast<float>(stock));
  Platform::PlayerPrefs::SetInt(
      BoosterCountKey(energy ? PurchasableBoosterBubbleType::Energy : PurchasableBoosterBubbleType::Rocket), stock);

  restoreLauncher();
  if (ShootingScreen* screen = GameScreen.Get()) {
    screen->UnlockInput();
    screen->ShowEnergyUI();
  }
}

void PlayerBubbles::OnSpecialBubbleShot() {
  // Makes a repeated call harmless: the first one clears the flag, and without a loaded special
  // there is nothing to finish.
  if (!IsSpecialBubbleActive) return;
  // countShot emptied this at firing. The same primary is current again, with no refill and no
  // budget spent.
  currentBubble = primaryBubble;
  IsSpecialBubbleActive = false;
  if (Bubble* primary = BubbleOf(primaryBubble)) primary->SetColliderEnabled(true);
  SoundPlayer::PlaySoundFx(GameSoundStringConst::Energy);
  if (ShootingScreen* screen = GameScreen.Get()) {
    screen->UnlockInput();
    screen->ShowEnergyUI();
  }
  setShotColorBubbleActive(true);
  restoreLauncher();
  if (Platform::PlayerPrefs::GetInt(Quorrel::GameLogic::VibrationKey) != 0) Platform::Device::Vibrate(kSpecialDoneVibrationMs);
}

void PlayerBubbles::changeRocketToward(Vector3 toward) {
  GameObject* loaded = currentBubble.Get();
  // Does nothing unless the loaded bubble is a rocket with a child, since the first child is the
  // picture that turns.
  if (!loaded || !loaded->GetComponent<RocketBubble>() || loaded->transform().childCount() == 0) return;
  Platform::Transform& visual = *loaded->transform().GetChild(0);
  const Vector3 from = visual.position();
  // A target on the picture itself gives no direction, so the rocket keeps its angle.
  if (std::fabs(toward.x - from.x) < 1e-6f && std::fabs(toward.y - from.y) < 1e-6f) return;
  // The picture's nose is its local up; a flat look-at turns only about z.
  const float worldAngle = std::atan2(toward.y - from.y, toward.x - from.x) * Platform::Mathf::Rad2Deg - 90.0f;
  // The tween works on the local rotation, so the parent's angle is taken off. A target straight
  // to the right gives a world angle of -90; under a parent turned by 30 the local goal is -120.
  const float parentAngle = visual.parent() ? visual.parent()->rotation() : 0;
  // Ends an earlier turn, including the straightening begun in loadSpecial, so that two tweens
  // don't pull at the same rotation.
  Tween::KillTweensOf(visual);
  Tween::Rotate(visual, NearestTurn(visual.localRotation(), worldAngle - parentAngle), kRocketTurnSeconds);
}

// Loads a bought booster. Unlike the orb specials, it leaves the primary visible behind it and
// touches no stock here; the result tells the caller whether it was loaded.
bool PlayerBubbles::CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType bubbleType) {
  // It waits in front of the primary until fired: refused when there is none waiting (a shot is
  // away, a refill or swap would put the primary back over it) or a special is already loaded.
  GameObject* primary = primaryBubble.Get();
  Bubble* primaryShot = BubbleOf(primaryBubble);
  if (IsSpecialBubbleActive || isPlayingEndGameSequence || swappingBubbles || !primaryShot ||
      currentBubble.Get() != primary)
    return false;
  Quorrel::BubblePool* pools = BubblePool.Get();
  Platform::ObjectPool* pool = pools ? pools->GetPurchasableBoosterBubblePool(bubbleType) : nullptr;
  GameObject* booster = pool ? pool->GetObject() : nullptr;
  // An empty result from the pool is refused before any state changes, so the primary stays ready
  // to fire.
  if (!booster) return false;
  IsSpecialBubbleActive = true;
  primaryShot->SetColliderEnabled(false);
  // A landing through the top line tags it as a board bubble; here it is the launcher's again.
  booster->SetTag(GameStringConst::LauncherBubbleTag);
  if (auto* shot = booster->GetComponent<Bubble>()) shot->GameLogic = GameLogic;
  booster->transform().SetPosition(primary->transform().position());
  // The next shot takes the booster; as IsSpecialBubbleActive is set, countShot leaves the budget
  // alone.
  currentBubble = booster;
  return true;
}

}  // namespace Quorrel
