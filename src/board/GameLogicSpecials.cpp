// GameLogic: what special bubbles, covers, stones and clones do, and the special shots.
#include <algorithm>
#include <memory>

#include "board/BlockerBubble.h"
#include "board/BombBubble.h"
#include "board/BoosterBubble.h"
#include "board/BoughtBooster.h"
#include "board/BubbleFactory.h"
#include "board/ColorBombBubble.h"
#include "board/ColorBubble.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "board/HorizontalBombBubble.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "services/FirebaseConstants.h"
#include "services/FirebaseReport.h"
#include "services/GameSoundStringConst.h"
#include "services/GameStringConst.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::Ref;
using Platform::Routine;
using Platform::Vector3;

namespace {

bool IsVoid(const Bubble* bubble) {
  const auto* blocker = AsBlocker(bubble);
  return blocker && blocker->Type == BlockerBubbleType::VoidBubble;
}

bool IsStone(const Bubble* bubble) {
  const auto* blocker = AsBlocker(bubble);
  return blocker && blocker->Type == BlockerBubbleType::Stone;
}

void TriggerIfActive(GameObject* object, std::string_view trigger) {
  if (!Platform::IsLive(object)) return;
  auto* animator = object->GetComponent<Platform::Animator>();
  if (animator && animator->isActiveAndEnabled()) animator->SetTrigger(trigger);
}

}  // namespace

// --- Board boosters ---

int GameLogic::ResolveTouchedBoosterBubbles(Bubble& shotBubble) {
  if (!level) return 0;
  // 0 means no booster was touched, 1 a booster other than a bomb, 2 a bomb. Boosters resolve in
  // neighbour order and overwrite it: a bomb followed by a line bomb gives 1, so the landed bubble
  // is destroyed after the loop.
  int result = 0;
  for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, shotBubble)) {
    BoosterBubble* booster = AsBooster(neighbour);
    if (booster) {
      std::vector<Bubble*> tiles = booster->Resolve(*level, &shotBubble);
      if (dynamic_cast<ColorBombBubble*>(booster)) {
        playSound(GameSoundStringConst::Random);
        StartCoroutine(DestroyRandomBubble(Ref<Bubble>(booster), std::vector<Ref<Bubble>>(tiles.begin(), tiles.end())));
      } else {
        DestroyTiles(tiles, false, false);
      }
      // The last booster touched decides.
      result = dynamic_cast<BombBubble*>(booster) ? 2 : 1;
    }
    if (booster && dynamic_cast<HorizontalBombBubble*>(booster)) {
      shotBubble.ShowDestroyFx = false;
      FirebaseReport::reportEventPropsClick(FirebaseConstants::propsLightning);
    }
  }
  // A bomb's area holds the landed bubble already; any other booster takes it now.
  if (result == 1) DestroyBubble(&shotBubble, true, false, false);
  return result;
}

// Removes the booster first, then works in timed stages: lines fly out at 1.5 s, hit effects show
// at 2.0 s and the surviving targets are destroyed at 2.6 s. A booster already gone at the start
// ends the routine without touching the targets.
Routine GameLogic::DestroyRandomBubble(Ref<Bubble> boosterBubble, std::vector<Ref<Bubble>> bubbles) {
  Bubble* booster = boosterBubble.Get();
  if (!booster) co_return;
  const Vector3 from = booster->transform().position();
  DestroyTiles({booster}, false, true);
  co_await Platform::WaitForSeconds{1.5f};

  // The line and hit effects go to the targets still on the board.
  std::vector<Bubble*> targets;
  for (const Ref<Bubble>& target : bubbles)
    if (Bubble::IsLive(target.Get())) targets.push_back(target.Get());
  for (Bubble* target : targets) {
    Platform::ObjectPool* pool = fxPool ? fxPool->RandomLinePool.Get() : nullptr;
    if (GameObject* line = pool ? pool->GetObject(from) : nullptr)
      Platform::Tween::Move(line->transform(), target->transform().position(), 0.2f);
  }
  co_await Platform::WaitForSeconds{0.5f};

  // The raw pointers are good only up to the next wait: bubbles can leave the board meanwhile, so
  // the list is rebuilt from the Refs afterwards.
  targets.clear();
  for (const Ref<Bubble>& target : bubbles)
    if (Bubble::IsLive(target.Get())) targets.push_back(target.Get());
  for (Bubble* target : targets)
    placeEffect(fxPool ? fxPool->RandomHitPool.Get() : nullptr, target->transform().position());
  co_await Platform::WaitForSeconds{0.6f};

  targets.clear();
  for (const Ref<Bubble>& target : bubbles)
    if (Bubble::IsLive(target.Get())) targets.push_back(target.Get());
  DestroyTiles(targets, false, true);
}

// --- Covers ---

void GameLogic::ResolveTouchedClouds(Bubble& shotBubble) {
  if (!level) return;
  for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, shotBubble)) {
    auto* colorBubble = AsColorBubble(neighbour);
    // Ice stays on: a shot landing next to it lifts clouds only, and the bubble underneath stays
    // on the board.
    if (colorBubble && colorBubble->CoverType == CoverType::Cloud) RemoveCover(*colorBubble);
  }
}

void GameLogic::RemoveCover(ColorBubble& bubble) {
  const CoverType type = bubble.CoverType;
  const Vector3 position = bubble.transform().position();
  // Cleared at once, ahead of the animation, so code that tests CoverType from here on sees an
  // uncovered bubble; the old type is kept in a local for the sound and the effect pool.
  bubble.CoverType = CoverType::None;
  if (type == CoverType::Ice) playSound(GameSoundStringConst::Ice);
  if (type == CoverType::Cloud) playSound(GameSoundStringConst::Cloud);
  // The cover object is the second child, index 1. With fewer children there is nothing to animate
  // or return, but the cover is already off for the rules.
  if (bubble.transform().childCount() < 2) return;

  const Ref<GameObject> cover(&bubble.transform().GetChild(1)->gameObject());
  const Ref<Platform::Transform> owner(&bubble.transform());
  const Ref<Quorrel::FxPool> effects = fxPool;
  // The cover's burst effect, and the cover back to its pool while it still sits on this bubble
  // (the second sequence's return then changes nothing).
  auto finish = [cover, owner, effects, type, position] {
    if (Quorrel::FxPool* pool = effects.Get()) placeEffect(pool->GetCoverParticlePool(type), position);
    GameObject* c = cover.Get();
    // A cover with a different parent by now may have been returned or reused; returning it again
    // could pull it off another bubble.
    if (!c || c->transform().parent() != owner.Get()) return;
    if (auto* pooled = c->GetComponent<Platform::PooledObject>()) pooled->ReturnToPool();
  };
  TriggerIfActive(cover.Get(), "Explode");
  Platform::Sequence::Create().AppendInterval(0.1f).AppendCallback(finish).SetLink(*this);
  Platform::Sequence::Create()
      .AppendInterval(0.1f)
      .AppendCallback([cover] { TriggerIfActive(cover.Get(), "Explode"); })
      .AppendInterval(0.1f)
      .AppendCallback(finish)
      .SetLink(*this);
}

// --- Stones ---

void GameLogic::DestroyStones(Bubble& bubble) {
  if (!level) return;
  // Gathered first and destroyed afterwards, so the board does not change under the neighbour
  // walk. Stones already exploding are left out, which keeps a stone from being destroyed twice.
  std::vector<Bubble*> stones;
  LevelUtils::ForEachNeighbour(*level, bubble, [&](Bubble* neighbour) {
    if (IsStone(neighbour) && !isExploding(neighbour)) stones.push_back(neighbour);
  });
  for (Bubble* stone : stones) {
    DestroyBubble(stone, true, false, false);
    playSound(GameSoundStringConst::Stone);
  }
}

// --- Clones ---

std::vector<ColorBubble*> GameLogic::TransformVoidBubbles(ColorBubble& bubble, bool isFall) {
  // Replaces the clones around the bubble with coloured bubbles of its Type and returns the new
  // ones; clones already exploding are skipped. Without a factory or a level the list comes back
  // empty.
  std::vector<ColorBubble*> made;
  BubbleFactory* factory = bubbleFactory.Get();
  if (!factory || !level) return made;
  std::vector<Bubble*> voids;
  LevelUtils::ForEachNeighbour(*level, bubble, [&](Bubble* neighbour) {
    if (IsVoid(neighbour) && !isExploding(neighbour)) voids.push_back(neighbour);
  });

  for (Bubble* clone : voids) {
    ColorBubble* coloured = factory->CreateColorBubble(bubble.Type);
    if (!coloured) continue;
    coloured->GameLogic = this;
    coloured->gameObject().SetTag(GameStringConst::BoardBubbleTag);
    coloured->transform().SetPosition(clone->transform().position());
    // The new bubble takes over the clone's slot, so Row and Column are read here, before the
    // second loop can hand the clone back to its pool.
    level->Place(*coloured, clone->Row, clone->Column);
    made.push_back(coloured);
  }
  for (Bubble* clone : voids) {
    if (!isFall) {
      returnToPool(*clone);
      clone->ShowExplosionFx(fxPool.Get());
    }
    playSound(GameSoundStringConst::Void);
  }
  return made;
}

// Bursts the groups that freshly turned clones have formed. After VoidChainSpeed it checks the
// waiting bubbles, and after VoidChainFinishDelay it signs off from voidCounter; the run that
// brings the counter to 0 unlocks input.
Routine GameLogic::ChainVoids() {
  co_await Platform::WaitForSeconds{VoidChainSpeed};
  if (level) {
    std::vector<Bubble*> grouped;
    // A copy, so the loop is unaffected if destroying tiles changes newBubbles.
    const std::vector<Ref<ColorBubble>> waiting = newBubbles;
    for (const Ref<ColorBubble>& ref : waiting) {
      ColorBubble* made = ref.Get();
      // A bubble that was pooled or lost its slot during the wait, or through an earlier group in
      // this loop, is passed over.
      if (!Bubble::IsLive(made) || level->GetTile(made->Row, made->Column) != made) continue;
      std::vector<Bubble*> fresh;
      for (ColorBubble* member : LevelUtils::GetMatches(*level, *made)) {
        // Two new bubbles can sit in the same group. For a group of five the first one claims all
        // five; the second then finds none fresh, and 0 is below the match size of 3, so the group
        // is destroyed once.
        if (std::find(grouped.begin(), grouped.end(), member) != grouped.end()) continue;
        fresh.push_back(member);
        grouped.push_back(member);
      }
      if (static_cast<int>(fresh.size()) >= GameplayConstants::NumBubblesNeededForMatch)
        DestroyTiles(fresh, false, true);
    }
  }
  newBubbles.clear();
  co_await Platform::WaitForSeconds{VoidChainFinishDelay};
  // Chains may overlap. With voidCounter at 2, the first to finish leaves 1 and input stays
  // locked; the second reaches 0 and unlocks it.
  --voidCounter;
  if (voidCounter <= 0) {
    voidCounter = 0;
    IsChainingVoids = false;
    if (GameLogicScreen* screen = gameScreen.Get()) screen->UnlockInput();
  }
}

// --- Special shots ---

void GameLogic::resolveSpecialShot(Bubble& shot) {
  if (level) DestroyTiles(LevelUtils::GetNeighboursInRadius(*level, shot, 2), false, false);
  const Vector3 position = shot.transform().position();
  if (shot.kind() != BubbleKind::RocketShot) {
    playSound(GameSoundStringConst::EnergyBomb);
    placeEffect(fxPool ? fxPool->EnergyExplosionPool.Get() : nullptr, position);
    FirebaseReport::reportEventPropsClick(FirebaseConstants::propsEnergyBomb);
  } else {
    FirebaseReport::reportEventPropsClick(FirebaseConstants::propsRocketBomb);
  }
  placeEffect(fxPool ? fxPool->EnergyBubblePool.Get() : nullptr, position);
  if (GameLogicLauncher* launcher = playerBubbles.Get()) launcher->OnSpecialBubbleShot();
}

void GameLogic::resolvePurchasableBooster(Bubble& shot, BoughtBooster& booster) {
  if (didBubbleCollideWithTop && level && level->RowCount() > 0) {
    // Through the top boundary nothing was touched: the right-most bubble of row 0 stands in.
    lastTouchedBubble.Reset();
    // Scans right to left and stops at the first live bubble. With live bubbles at columns 2 and 5
    // it picks 5; a row without any leaves lastTouchedBubble unset, and Resolve receives null.
    for (int c = level->RowWidth(0) - 1; c >= 0; --c) {
      if (Bubble* b = level->GetTile(0, c); Bubble::IsLive(b)) {
        lastTouchedBubble = b;
        break;
      }
    }
  }
  const bool horizontal = booster.IsLineBomb();
  FirebaseReport::reportEventPropsClick(horizontal ? FirebaseConstants::propsHorizontalBomb
                                                   : FirebaseConstants::propsRainbow);
  Bubble* touched = lastTouchedBubble.Get();
  // A bubble that was touched but has since left the board must not steer the booster; Resolve
  // gets null in its place.
  if (!Bubble::IsLive(touched)) touched = nullptr;
  if (level) DestroyTiles(booster.Resolve(*level, &shot, touched), false, false);
  DestroyBubble(&shot, true, false, false);

  const Vector3 position = shot.transform().position();
  Platform::ObjectPool* pool = nullptr;
  if (Quorrel::FxPool* effects = fxPool.Get())
    pool = horizontal ? effects->GetBoosterBubbleParticlePool(BoosterBubbleType::HorizontalBomb)
                      : effects->EnergyBubblePool.Get();
  placeEffect(pool, position);
  if (GameLogicLauncher* launcher = playerBubbles.Get()) launcher->OnSpecialBubbleShot();
  didBubbleCollideWithTop = false;
}

// --- Rocket ---

void GameLogic::handleRocket(Bubble& touchedBubble) {
  lastPlacedBubble = &touchedBubble;
  DestroyRocketTiles({&touchedBubble});
  if (GameLogicLauncher* launcher = playerBubbles.Get()) launcher->OnSpecialBubbleShot();
}

void GameLogic::DestroyRocketTiles(const std::vector<Bubble*>& tiles) {
  RingExplodeRocketBubbles(std::vector<Bubble*>(tiles), false);
}

void GameLogic::RingExplodeRocketBubbles(std::vector<Bubble*> bubbles, bool transformVoids) {
  // Bubble i bursts after i steps of ExplosionStepDelay and is destroyed one step later. With
  // three bubbles the bursts come at 0, 1 and 2 steps and the destructions at 1, 2 and 3, which
  // makes the last sequence the last to finish.
  for (size_t i = 0; i < bubbles.size(); ++i) {
    const Ref<Bubble> bubble(bubbles[i]);
    const bool last = i + 1 == bubbles.size();
    // Whether the bubble burst in the first step decides whether the second destroys it.
    auto destroyable = std::make_shared<bool>(false);
    Platform::Sequence sequence = Platform::Sequence::Create();
    sequence.AppendInterval(ExplosionStepDelay * static_cast<float>(i))
        .AppendCallback([bubble, destroyable] {
          Bubble* b = bubble.Get();
          if (!Bubble::IsLive(b) || !b->CanBeDestroyed()) return;
          *destroyable = true;
          // Ice-covered colour bubbles, and bubbles that are not colour bubbles, show no burst at
          // this step but are still marked for destruction.
          if (auto* colorBubble = AsColorBubble(b); colorBubble && colorBubble->CoverType != CoverType::Ice) {
            b->Explode();
            setPictureTrigger(*b, "Explode");
          }
        })
        .AppendInterval(ExplosionStepDelay)
        .AppendCallback([this, bubble, destroyable, transformVoids] {
          if (*destroyable) DestroyBubble(bubble.Get(), transformVoids, false, false);
        });
    if (last) {
      // Floating bubbles are looked for once, after the last destruction; an earlier search would
      // judge the board while doomed tiles still hold others up.
      sequence.AppendCallback([this] {
        RemoveFloatingBubbles();
        if (GameLogicScroll* scroll = gameScroll.Get()) scroll->PerformScroll();
        IsChainingBoosters = false;
      });
    }
    sequence.SetLink(*this);
  }
}

}  // namespace Quorrel
