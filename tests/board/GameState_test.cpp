/*
 * Checks how a game's tallies are kept and how level goals read them. Raised events reach a
 * GameState through the static EventManager with no hookup in the test, so a constructed state is
 * already listening, until Unregister or destruction. The listener lists outlive a single test,
 * and a state that stayed registered would show up in later counts, hence the checks for zero
 * listeners. The goal test raises no events and fills the tallies directly before asking
 * IsComplete.
 */
#include "board/GameState.h"

#include <gtest/gtest.h>

#include "board/LevelGoal.h"
#include "services/EventManager.h"
#include "services/Events.h"

namespace Quorrel {
namespace {

TEST(GameState, StartsWithEveryTallyAtZero) {
  GameState state;
  EXPECT_EQ(state.Score, 0);
  // Every type has its entry from the start, so reading one that was never collected yields 0
  // instead of hitting a missing key.
  ASSERT_EQ(state.ExplodedBubbles.size(), static_cast<size_t>(ColorBubbleTypeCount));
  for (const auto& [type, count] : state.ExplodedBubbles) EXPECT_EQ(count, 0);
  ASSERT_EQ(state.CollectedCollectables.size(), static_cast<size_t>(CollectableBubbleTypeCount));
  EXPECT_EQ(state.CollectedCollectables.at(CollectableBubbleType::Fish), 0);
  EXPECT_EQ(state.CollectedLeaves, 0);
}

TEST(GameState, CountsTheCollectionEventsUntilUnregistered) {
  GameState state;
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 1));
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 2));
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Blue, 1));
  EventManager::RaiseEvent(CollectablesCollectedEvent(CollectableBubbleType::Fish, 4));
  EventManager::RaiseEvent(LeavesCollectedEvent(5));
  // Amounts add up per colour: the Red events of 1 and 2 give 3, and Blue keeps its own 1.
  EXPECT_EQ(state.ExplodedBubbles.at(ColorBubbleType::Red), 3);
  EXPECT_EQ(state.ExplodedBubbles.at(ColorBubbleType::Blue), 1);
  EXPECT_EQ(state.CollectedCollectables.at(CollectableBubbleType::Fish), 4);
  EXPECT_EQ(state.CollectedLeaves, 5);

  state.Score = 120;
  state.Reset();
  EXPECT_EQ(state.Score, 0);
  EXPECT_EQ(state.ExplodedBubbles.at(ColorBubbleType::Red), 0);
  EXPECT_EQ(state.CollectedLeaves, 0);

  state.Unregister();
  state.Unregister();  // a second call is harmless
  EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), 0u);
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 1));
  // Reset had put Red back to 0, so a 1 here would mean the event raised after Unregister was
  // still counted.
  EXPECT_EQ(state.ExplodedBubbles.at(ColorBubbleType::Red), 0);
}

TEST(GameState, DestructionLeavesNoListenerBehind) {
  { GameState state; }
  EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), 0u);
  EXPECT_EQ(EventManager::ListenerCount<CollectablesCollectedEvent>(), 0u);
  EXPECT_EQ(EventManager::ListenerCount<LeavesCollectedEvent>(), 0u);
}

TEST(LevelGoal, IsCompleteComparesTheMatchingTally) {
  GameState state;
  // Blue is left at 0, so the Blue goals below, which ask for just 1, could pass only by counting
  // another colour.
  state.ExplodedBubbles[ColorBubbleType::Red] = 12;
  state.ExplodedBubbles[ColorBubbleType::Green] = 4;
  state.CollectedCollectables[CollectableBubbleType::Fish] = 2;
  state.CollectedLeaves = 7;

  struct Case {
    const char* name;
    LevelGoal goal;
    bool complete;
  };
  const Case cases[] = {
      {"red reached", CollectBubblesGoal{ColorBubbleType::Red, 12}, true},
      {"red short by one", CollectBubblesGoal{ColorBubbleType::Red, 13}, false},
      {"other colour does not count", CollectBubblesGoal{ColorBubbleType::Blue, 1}, false},
      {"fish", CollectCollectablesGoal{CollectableBubbleType::Fish, 2}, true},
      {"fish short", CollectCollectablesGoal{CollectableBubbleType::Fish, 3}, false},
      {"leaves", CollectLeavesGoal{7}, true},
      {"leaves short", CollectLeavesGoal{8}, false},
      // A random-colour goal counts the real colour behind it, not the slot number.
      {"random slot resolved to green", CollectRandomBubblesGoal{RandomBubbleType::Random8, ColorBubbleType::Green, 4},
       true},
      {"random slot resolved to green, short", CollectRandomBubblesGoal{RandomBubbleType::Random8, ColorBubbleType::Green, 5},
       false},
      {"random slot resolved to blue", CollectRandomBubblesGoal{RandomBubbleType::Random8, ColorBubbleType::Blue, 1},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsComplete(c.goal, state), c.complete) << c.name;
}

}  // namespace
}  // namespace Quorrel
