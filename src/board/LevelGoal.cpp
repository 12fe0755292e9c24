/*
 * Decides whether a goal is met by letting std::visit pick the check for its kind, which compares
 * a running count in GameState with the goal's Amount and changes nothing.
 */
#include "board/LevelGoal.h"

#include <map>
#include <variant>

#include "board/GameState.h"

namespace Quorrel {

namespace {

template <class Key>
int32_t Tally(const std::map<Key, int32_t>& tallies, Key key) {
  // Uses find because operator[] would insert a missing key; an absent key counts as 0.
  auto it = tallies.find(key);
  return it == tallies.end() ? 0 : it->second;
}

}  // namespace

bool IsComplete(const LevelGoal& goal, const GameState& state) {
  struct Check {
    const GameState& state;
    bool operator()(const CollectBubblesGoal& g) const { return Tally(state.ExplodedBubbles, g.Type) >= g.Amount; }
    bool operator()(const CollectCollectablesGoal& g) const {
      return Tally(state.CollectedCollectables, g.Type) >= g.Amount;
    }
    bool operator()(const CollectLeavesGoal& g) const { return state.CollectedLeaves >= g.Amount; }
    bool operator()(const CollectRandomBubblesGoal& g) const {
      return Tally(state.ExplodedBubbles, g.ConcreteType) >= g.Amount;
    }
  };
  return std::visit(Check{state}, goal);
}

}  // namespace Quorrel
