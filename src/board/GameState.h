#pragma once
// GameState: the counters of the level being played. It hears the collection events on the bus
// from the moment it is made until Unregister (the rules controller calls it when it is
// destroyed; the destructor does it too), so it must not be copied or moved.
#include <cstdint>
#include <map>

#include "board/LevelInfo.h"
#include "services/EventManager.h"
#include "services/Events.h"

namespace Quorrel {

class GameState : public IEventListener<BubblesCollectedEvent>,
                  public IEventListener<CollectablesCollectedEvent>,
                  public IEventListener<LeavesCollectedEvent> {
 public:
  GameState();
  ~GameState() override;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  int32_t Score = 0;
  // Every colour and every collectable kind has an entry from construction on.
  std::map<ColorBubbleType, int32_t> ExplodedBubbles;
  std::map<CollectableBubbleType, int32_t> CollectedCollectables;
  int32_t CollectedLeaves = 0;

  // Score and tallies back to 0, with every key present.
  void Reset();
  // Stops hearing the bus; a second call does nothing.
  void Unregister();

  void HandleEvent(BubblesCollectedEvent evt) override;
  void HandleEvent(CollectablesCollectedEvent evt) override;
  void HandleEvent(LeavesCollectedEvent evt) override;

 private:
  bool registered = false;
};

}  // namespace Quorrel
