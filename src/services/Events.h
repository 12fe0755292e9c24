#pragma once
// The records the game sends over the EventManager bus, and the enumerations they carry.
// Records are small values copied into every listener call; each has exactly one constructor
// taking all of its fields in declaration order (StarCollectedEvent excepted, see there).
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Math.h"

namespace Quorrel {

// Defined with the level records (board/LevelInfo.h); opaque here so the bus does not depend on
// the board. Both keep int32_t as their underlying type.
enum class ColorBubbleType : int32_t;
enum class CollectableBubbleType : int32_t;

// How play ran out.
enum class GameEndType : int32_t {
  Normal = 0,
  Fly = 1,  // a shot bubble left the screen at the bottom
};

enum class NewbieGuideType : int32_t {
  Ray = 0,
  BrokenLine = 1,
  DoubleBrokenLine = 2,
  TopBrokenLine = 3,
  ExchangeBubble = 4,
  EnergyGuide = 5,
  RocketGuide = 6,
  Other = 7,
};

// The operation a popup's player chose; kept beside the records but never sent over the bus.
enum class GameEventType : int32_t {
  GameRestart = 0,
  ReturnLevelScreen = 1,
  NextLevel = 2,
};

// An advert finished; Type is its placement name.
struct AdCompletedEvent {
  explicit AdCompletedEvent(std::string type) : Type(std::move(type)) {}
  std::string Type;
};

// Bubbles of one colour left the board.
struct BubblesCollectedEvent {
  BubblesCollectedEvent(ColorBubbleType type, int32_t amount) : Type(type), Amount(amount) {}
  ColorBubbleType Type;
  int32_t Amount;
};

struct CollectablesCollectedEvent {
  CollectablesCollectedEvent(CollectableBubbleType type, int32_t amount) : Type(type), Amount(amount) {}
  CollectableBubbleType Type;
  int32_t Amount;
};

struct GameEndEvent {
  explicit GameEndEvent(GameEndType type) : Type(type) {}
  GameEndType Type;
};

struct LeavesCollectedEvent {
  explicit LeavesCollectedEvent(int32_t amount) : Amount(amount) {}
  int32_t Amount;
};

// Starts an aiming tutorial hand at a world position.
struct NewbieGuideEvent {
  NewbieGuideEvent(NewbieGuideType type, Platform::Vector3 position_) : Type(type), position(position_) {}
  NewbieGuideType Type;
  Platform::Vector3 position;
};

// Starts an operation tutorial (swap, energy, rocket) at a world position.
struct NewbieOperateGuideEvent {
  NewbieOperateGuideEvent(NewbieGuideType type, Platform::Vector3 position_) : Type(type), position(position_) {}
  NewbieGuideType Type;
  Platform::Vector3 position;
};

// Whether at least one online-time reward is still waiting to be collected.
struct OnlineRewardReceivedStateEvent {
  explicit OnlineRewardReceivedStateEvent(bool canReceived) : _canReceived(canReceived) {}
  bool _canReceived;
};

// The player's store could not save (raised once per run, by the start-up object): the screen
// tells the player that progress is kept only until the game closes.
struct ProgressNotSavedEvent {
  ProgressNotSavedEvent() = default;
};

// The dark mask behind a popup was clicked.
struct PopupMaskClickEvent {
  PopupMaskClickEvent() = default;
};

// The score bar reached star `index` (1, 2 or 3). The constructor takes the index first, the
// order every raiser already uses, although the position is the first field.
struct StarCollectedEvent {
  StarCollectedEvent(int32_t index_, Platform::Vector3 starTargetPosition_)
      : starTargetPosition(starTargetPosition_), index(index_) {}
  Platform::Vector3 starTargetPosition;  // where the star widget sits, world space
  int32_t index;
};

// The number of unlocked levels changed; the level map rebuilds its list.
struct UpdateLevelCountEvent {
  UpdateLevelCountEvent() = default;
};

}  // namespace Quorrel
