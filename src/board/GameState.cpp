/*
 * Keeps the level's tallies by adding up amounts from events on the bus. Construction subscribes
 * to the three collection events and then zeroes the counters; Reset can run again for a new level
 * without touching the subscriptions.
 */
#include "board/GameState.h"

namespace Quorrel {

GameState::GameState() {
  EventManager::RegisterListener<BubblesCollectedEvent>(this);
  EventManager::RegisterListener<CollectablesCollectedEvent>(this);
  EventManager::RegisterListener<LeavesCollectedEvent>(this);
  registered = true;
  Reset();
}

GameState::~GameState() { Unregister(); }

void GameState::Unregister() {
  if (!registered) return;
  // Cleared first, so the destructor's call after an explicit Unregister returns at once.
  registered = false;
  EventManager::UnregisterListener<BubblesCollectedEvent>(this);
  EventManager::UnregisterListener<CollectablesCollectedEvent>(this);
  EventManager::UnregisterListener<LeavesCollectedEvent>(this);
}

void GameState::Reset() {
  Score = 0;
  ExplodedBubbles.clear();
  CollectedCollectables.clear();
  // The casts fill keys 0 to count - 1, so the enum values must stay contiguous from 0.
  for (int32_t i = 0; i < ColorBubbleTypeCount; ++i) ExplodedBubbles[static_cast<ColorBubbleType>(i)] = 0;
  for (int32_t i = 0; i < CollectableBubbleTypeCount; ++i)
    CollectedCollectables[static_cast<CollectableBubbleType>(i)] = 0;
  CollectedLeaves = 0;
}

void GameState::HandleEvent(BubblesCollectedEvent evt) { ExplodedBubbles[evt.Type] += evt.Amount; }

void GameState::HandleEvent(CollectablesCollectedEvent evt) { CollectedCollectables[evt.Type] += evt.Amount; }

void GameState::HandleEvent(LeavesCollectedEvent evt) { CollectedLeaves += evt.Amount; }

}  // namespace Quorrel
