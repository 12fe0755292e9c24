// GameLogic: destroying sets of bubbles, the explosion wave and the floating check.
#include <algorithm>
#include <string>

#include "board/BlockerBubble.h"
#include "board/BombBubble.h"
#include "board/BoosterBubble.h"
#include "board/BubbleFactory.h"
#include "board/ColorBombBubble.h"
#include "board/ColorBubble.h"
#include "board/Falling.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "board/HorizontalBombBubble.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "services/GameSoundStringConst.h"

namespace Quorrel {

using Platform::Ref;
using Platform::Routine;

namespace {

// Takes sets of bubbles off the board, either as a burst wave spread over time or as an immediate
// drop, and keeps looking for hanging bubbles until none are left. Sets enter through
// DestroyTiles: a burst is ordered by rings and destroyed one bubble per step, and its end starts
// a floating check, which hands what it finds back to DestroyTiles as a drop. Boosters destroyed
// on the way start waves of their own, so several coroutines can share the board,
// currentExplodingBubbles and the clone flags. Bubbles are therefore held through Ref across waits
// and tested again before use.
std::vector<Ref<Bubble>> Refs(const std::vector<Bubble*>& bubbles) {
  return std::vector<Ref<Bubble>>(bubbles.begin(), bubbles.end());
}

bool IsBlocker(const Bubble* bubble, BlockerBubbleType type) {
  const auto* blocker = AsBlocker(bubble);
  return blocker && blocker->Type == type;
}

}  // namespace

void GameLogic::DestroyTiles(const std::vector<Bubble*>& tiles, bool fall, bool transformVoids) {
  // Replaced, not extended: a booster going off inside a wave calls back into here, and from then
  // on the record holds only that booster's set.
  currentExplodingBubbles = Refs(tiles);
  std::vector<Bubble*> collected;
  for (Bubble* bubble : tiles) {
    if (fall)
      DestroyBubbleFalling(bubble, true);
    else
      collected.push_back(bubble);
  }
  // An empty wave (always so with `fall`) ends at once, which starts the next floating check.
  std::vector<Bubble*> ordered = SimulatedRingExplodeBubbles(std::move(collected));
  if (ordered.empty())
    OnExplosionWaveEnd();
  else
    StartCoroutine(RingExplodeBubbles(Refs(ordered), transformVoids));
  if (fall) {
    // This runs in the same call as the drop, while the check started by the empty wave above
    // reaches CheckGoals again later, so CheckGoals must tolerate repeated calls for one shot.
    CheckGoals();
    if (GameLogicScroll* scroll = gameScroll.Get()) scroll->PerformScroll();
  } else {
    StartCoroutine(updateAvailableColors());
  }
}

// Works on its own copy of the set, moving each bubble to the result when a ring reaches it, until
// the copy is empty. The centre need not belong to the set. Without a level the result is empty,
// which DestroyTiles treats as a finished wave.
std::vector<Bubble*> GameLogic::SimulatedRingExplodeBubbles(std::vector<Bubble*> bubbles) const {
  std::vector<Bubble*> ordered;
  if (bubbles.empty() || !level) return ordered;
  ordered.reserve(bubbles.size());
  Bubble* centre = lastPlacedBubble.Get();
  if (!centre) centre = bubbles.front();
  // Most ring members are not in the set: the hashed test turns them away without a search.
  BubbleSet members(bubbles.size());
  for (Bubble* b : bubbles) members.Add(b);
  std::vector<Bubble*> ring;
  for (int radius = 0; !bubbles.empty(); ++radius) {
    // Also the loop's only exit when some member lies on no ring, since the copy then never
    // empties. Radii 0 to 19 are searched; at 20 the rest is logged and left out of the wave.
    if (radius == MaxExplosionRings) {
      for (const Bubble* left : bubbles) {
        if (!left) continue;
        Platform::Debug::Log("explosion wave: " + left->gameObject().name() + " at (" + std::to_string(left->Row) +
                             ", " + std::to_string(left->Column) + ") is more than " +
                             std::to_string(MaxExplosionRings - 1) + " rings from the centre; skipped");
      }
      break;
    }
    LevelUtils::GetRing(*level, *centre, radius, ring);
    for (Bubble* inRing : ring) {
      if (!members.Contains(inRing)) continue;
      auto it = std::find(bubbles.begin(), bubbles.end(), inRing);
      // The hashed set is not reduced as bubbles are taken, so a bubble that the rings name twice
      // still passes the test above and is turned away here.
      if (it == bubbles.end()) continue;
      bubbles.erase(it);
      ordered.push_back(inRing);
    }
  }
  return ordered;
}

// The vector is taken by value so that the coroutine owns it across its waits. The wait comes
// before each bubble, the first included: five bubbles take at least 0.05 seconds.
Routine GameLogic::RingExplodeBubbles(std::vector<Ref<Bubble>> bubbles, bool transformVoids) {
  for (const Ref<Bubble>& bubble : bubbles) {
    co_await Platform::WaitForSeconds{ExplosionStepDelay};
    ExplodeWaveBubble(bubble.Get(), transformVoids);
  }
  OnExplosionWaveEnd();
}

void GameLogic::ExplodeWaveBubble(Bubble* bubble, bool transformVoids) {
  if (!Bubble::IsLive(bubble) || !bubble->CanBeDestroyed()) return;
  // Ice takes the hit instead of the bubble, so the bubble does not play its burst.
  const auto* colorBubble = AsColorBubble(bubble);
  // Read before DestroyBubble, which removes the ice; afterwards the cover no longer tells whether
  // the hit was absorbed.
  const bool bursts = colorBubble && colorBubble->CoverType != CoverType::Ice;
  DestroyBubble(bubble, transformVoids, false, false);
  // A bubble handed back to its pool is gone from the screen before the burst's first frame (its
  // effect shows instead): only one still standing plays it and stops taking part in contacts.
  if (bursts && Bubble::IsLive(bubble)) {
    bubble->Explode();
    setPictureTrigger(*bubble, "Explode");
  }
}

void GameLogic::OnExplosionWaveEnd() {
  RemoveFloatingBubbles();
  if (GameLogicScroll* scroll = gameScroll.Get()) scroll->PerformScroll();
  IsChainingBoosters = false;
  // The flag is shared by all running waves. The first wave to end takes and clears it, so another
  // one ending later does not start a second chain for the same clones.
  if (shouldChainVoids) {
    IsChainingVoids = true;
    shouldChainVoids = false;
    if (GameLogicScreen* screen = gameScreen.Get()) screen->LockInput();
    ++voidCounter;
    StartCoroutine(ChainVoids());
  }
}

void GameLogic::DestroyBubble(Bubble* bubble, bool transformVoids, bool isFall, bool isShootBubble) {
  if (!Bubble::IsLive(bubble) || bubble->IsBeingDestroyed) return;
  // Set before stones, clones and chained sets are handled, so a call that comes back to this
  // bubble meanwhile returns at once.
  bubble->IsBeingDestroyed = true;

  auto* colorBubble = AsColorBubble(bubble);
  if (colorBubble && !isShootBubble) {
    if (colorBubble->CoverType == CoverType::Ice) {
      RemoveCover(*colorBubble);
      // The bubble keeps its slot and is not scored; clearing the mark lets a later hit destroy
      // it.
      bubble->IsBeingDestroyed = false;
      return;
    }
    DestroyStones(*colorBubble);
    if (colorBubble->CoverType == CoverType::Cloud) RemoveCover(*colorBubble);
    if (transformVoids && level) {
      for (ColorBubble* made : TransformVoidBubbles(*colorBubble, isFall)) {
        // newBubbles lives longer than this call and may already hold the clone, so it is added
        // only once.
        const bool listed = std::any_of(newBubbles.begin(), newBubbles.end(),
                                        [made](const Ref<ColorBubble>& b) { return b.Get() == made; });
        if (!listed) newBubbles.emplace_back(made);
        if (static_cast<int>(LevelUtils::GetMatches(*level, *made).size()) >=
            GameplayConstants::NumBubblesNeededForMatch)
          shouldChainVoids = true;
      }
    }
    EventManager::RaiseEvent(BubblesCollectedEvent(colorBubble->Type, 1));
    playSound(GameSoundStringConst::Explode);
  }

  if (bubble->CanBeDestroyed() && bubble->ShowDestroyFx) bubble->ShowExplosionFx(fxPool.Get());

  // A board booster going off takes its own set with it; what the current set already holds is
  // left to that set.
  if (auto* booster = AsBooster(bubble)) {
    if (level) {
      // Resolve runs while the booster still holds its slot, and the filter runs before
      // DestroyTiles replaces the record it tests. If the current set is A, B and the booster, and
      // Resolve returns B, C and D, only C and D form the new wave.
      std::vector<Bubble*> chained;
      for (Bubble* b : booster->Resolve(*level, lastShotBubble.Get()))
        if (!isExploding(b)) chained.push_back(b);
      DestroyTiles(chained, false, true);
    }
    if (dynamic_cast<BombBubble*>(booster)) {
      playSound(GameSoundStringConst::Bomb);
      if (Platform::PlayerPrefs::GetInt(VibrationKey, 0) != 0) Platform::Device::Vibrate(ShortVibrationMilliseconds);
    } else if (dynamic_cast<HorizontalBombBubble*>(booster)) {
      playSound(GameSoundStringConst::BombHorizontal);
    } else if (dynamic_cast<ColorBombBubble*>(booster)) {
      playSound(GameSoundStringConst::ColorBomb);
    }
  }

  // Saved before the bubble goes back to its pool, because the score is shown where it stood.
  const Platform::Vector3 position = bubble->transform().position();
  returnToPool(*bubble);
  // Only its own slot: a launcher bubble's Row and Column name no slot of its own.
  if (level && level->GetTile(bubble->Row, bubble->Column) == bubble) level->ClearTile(bubble->Row, bubble->Column);
  scoreBubble(position, isFall, isShootBubble);
}

void GameLogic::DestroyBubbleFalling(Bubble* bubble, bool isFall) {
  if (!Bubble::IsLive(bubble)) return;
  // A sticky bubble never flies off: it goes through DestroyBubble with isFall false and so scores
  // as a burst.
  if (IsBlocker(bubble, BlockerBubbleType::StickyBubble)) {
    DestroyBubble(bubble, isFall, false, false);
    playSound(GameSoundStringConst::WindMill);
    return;
  }
  // The slot is freed before the flight starts, so the next floating check no longer sees this
  // bubble while it is still visible.
  if (level && level->GetTile(bubble->Row, bubble->Column) == bubble) level->ClearTile(bubble->Row, bubble->Column);
  if (auto* falling = bubble->GetComponent<Falling>()) {
    const Platform::Vector3 target = playerBubbles ? playerBubbles->getEnergyPosition() : Platform::Vector3{};
    falling->Fall(target, true, scoreTextPool.Get(), gameConfig.FallBubbleScore);
  }
  OnBubbleExploded(*bubble, isFall, false);
}

void GameLogic::RemoveFloatingBubbles() { StartCoroutine(FloatingCheck()); }

// Only starts effects. The bubbles keep their slots until DestroyTiles drops them, so two
// overlapping checks can return the same ones.
std::vector<Bubble*> GameLogic::TakeFloatingBubbles() {
  if (!level) return {};
  std::vector<Bubble*> falling = LevelUtils::GetFallingBubbles(LevelUtils::FindFloatingIslands(*level));
  for (Bubble* bubble : falling) {
    if (AsColorBubble(bubble)) {
      setPictureTrigger(*bubble, "Falling");
    } else if (auto* blocker = AsBlocker(bubble)) {
      if (blocker->Type == BlockerBubbleType::Stone || blocker->Type == BlockerBubbleType::VoidBubble)
        bubble->ShowExplosionFx(fxPool.Get());
    }
  }
  return falling;
}

// One round of a loop that runs through DestroyTiles and OnExplosionWaveEnd. If the first round
// drops four bubbles and nothing else hangs, the second finds none, waits a frame and checks the
// goals.
Routine GameLogic::FloatingCheck() {
  std::vector<Ref<Bubble>> falling = Refs(TakeFloatingBubbles());
  if (falling.empty()) {
    co_await Platform::NextFrame{};
    CheckGoals();
    co_return;
  }
  co_await Platform::WaitForSeconds{GameplayConstants::FloatingIslandsRemovalDelay};
  // Bubbles that left their slot during the wait (another check dropped them, a wave took them)
  // are not dropped again.
  std::vector<Bubble*> still;
  for (const Ref<Bubble>& ref : falling) {
    Bubble* bubble = ref.Get();
    if (Bubble::IsLive(bubble) && level && level->GetTile(bubble->Row, bubble->Column) == bubble)
      still.push_back(bubble);
  }
  // Called even when nothing is left to drop, because the empty wave inside starts the next round.
  DestroyTiles(still, true, true);
}

Routine GameLogic::updateAvailableColors() {
  co_await Platform::WaitForSeconds{AvailableColorsDelay};
  // The factory takes in the board's remaining colours first, so that the launcher replaces its
  // queued bubbles after that refresh.
  if (BubbleFactory* factory = bubbleFactory.Get(); factory && level) factory->PostLevelInitialize(*level);
  if (GameLogicLauncher* launcher = playerBubbles.Get()) launcher->changePriSecBubbleIfNeeded();
}

}  // namespace Quorrel
