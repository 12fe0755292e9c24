#pragma once
// The authored level record and its vocabulary. Enumeration values are stored in level files and
// in persisted counters, so every value is fixed here and must never be renumbered.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quorrel {

enum class ColorBubbleType : int32_t {
  Black = 0,
  Blue = 1,
  Brown = 2,
  Green = 3,
  Orange = 4,
  Pink = 5,
  Purple = 6,
  Red = 7,
  White = 8,
  Yellow = 9,
};
inline constexpr int32_t ColorBubbleTypeCount = 10;

// A random colour slot: entry (value modulo the order's length) of the installation's colour order.
enum class RandomBubbleType : int32_t {
  Random1 = 0,
  Random2 = 1,
  Random3 = 2,
  Random4 = 3,
  Random5 = 4,
  Random6 = 5,
  Random7 = 6,
  Random8 = 7,
  Random9 = 8,
  Random10 = 9,
};
inline constexpr int32_t RandomBubbleTypeCount = 10;

enum class BlockerBubbleType : int32_t {
  Stone = 0,
  IronBubble = 1,
  VoidBubble = 2,
  StickyBubble = 3,
};
inline constexpr int32_t BlockerBubbleTypeCount = 4;

enum class BoosterBubbleType : int32_t {
  Bomb = 0,
  HorizontalBomb = 1,
  ColorBomb = 2,
};
inline constexpr int32_t BoosterBubbleTypeCount = 3;

enum class CollectableBubbleType : int32_t {
  Fish = 0,
};
inline constexpr int32_t CollectableBubbleTypeCount = 1;

enum class CoverType : int32_t {
  None = 0,
  Ice = 1,
  Cloud = 2,
};
inline constexpr int32_t CoverTypeCount = 3;

// Boosters the player brings into a shot; the value is part of the "num_boosters_{0}" key.
enum class PurchasableBoosterBubbleType : int32_t {
  Energy = 0,
  Rocket = 1,
  HorizontalBomb = 2,
  Rainbow = 3,
};
inline constexpr int32_t PurchasableBoosterBubbleTypeCount = 4;

enum class EnergyBubbleType : int32_t {
  Bomb = 0,
  Rocket = 1,
};

// Enumerator names as written in code ("Red", "Random3"); "?" for a value outside the enumeration.
std::string_view EnumName(ColorBubbleType value);
std::string_view EnumName(RandomBubbleType value);
std::string_view EnumName(BlockerBubbleType value);
std::string_view EnumName(BoosterBubbleType value);
std::string_view EnumName(CollectableBubbleType value);
std::string_view EnumName(CoverType value);
std::string_view EnumName(PurchasableBoosterBubbleType value);

// Slot contents. A slot whose entry is absent (std::nullopt in LevelRow) starts empty.
struct BubbleTileInfo {
  ColorBubbleType Type = ColorBubbleType::Black;
  Quorrel::CoverType CoverType = Quorrel::CoverType::None;
  bool operator==(const BubbleTileInfo&) const = default;
};
struct RandomBubbleTileInfo {
  RandomBubbleType Type = RandomBubbleType::Random1;
  Quorrel::CoverType CoverType = Quorrel::CoverType::None;
  bool operator==(const RandomBubbleTileInfo&) const = default;
};
struct BlockerTileInfo {
  BlockerBubbleType BubbleType = BlockerBubbleType::Stone;
  bool operator==(const BlockerTileInfo&) const = default;
};
struct BoosterTileInfo {
  BoosterBubbleType BubbleType = BoosterBubbleType::Bomb;
  bool operator==(const BoosterTileInfo&) const = default;
};
// The factory places nothing for a collectable: its slot starts empty.
struct CollectableTileInfo {
  CollectableBubbleType Type = CollectableBubbleType::Fish;
  bool operator==(const CollectableTileInfo&) const = default;
};

using TileInfo = std::variant<BubbleTileInfo, RandomBubbleTileInfo, BlockerTileInfo, BoosterTileInfo,
                              CollectableTileInfo>;

struct LevelRow {
  // One entry per slot, left to right; entries beyond the board row's slot count are never read.
  std::vector<std::optional<TileInfo>> Tiles;
  bool operator==(const LevelRow&) const = default;
};

// Goals. Whether a goal is complete is decided against the level's GameState, next to it.
struct CollectBubblesGoal {
  ColorBubbleType Type = ColorBubbleType::Black;
  int32_t Amount = 0;
  bool operator==(const CollectBubblesGoal&) const = default;
};
struct CollectCollectablesGoal {
  CollectableBubbleType Type = CollectableBubbleType::Fish;
  int32_t Amount = 0;
  bool operator==(const CollectCollectablesGoal&) const = default;
};
struct CollectLeavesGoal {
  int32_t Amount = 0;
  bool operator==(const CollectLeavesGoal&) const = default;
};
struct CollectRandomBubblesGoal {
  RandomBubbleType Type = RandomBubbleType::Random1;
  // Written by the goal widget at level start: the real colour behind the random slot `Type`.
  ColorBubbleType ConcreteType = ColorBubbleType::Black;
  int32_t Amount = 0;
  bool operator==(const CollectRandomBubblesGoal&) const = default;
};

using LevelGoal =
    std::variant<CollectBubblesGoal, CollectCollectablesGoal, CollectLeavesGoal, CollectRandomBubblesGoal>;

// "Collect 12 red bubbles", "Collect 3 collectables", "Collect 5 leaves", "Collect 5 random3 bubbles".
std::string ToString(const LevelGoal& goal);

// Read-only once loaded, except Number (set by the game screen), the ConcreteType of random-colour
// goals (set by the goal widget) and AvailableColors (shuffled in place on an installation's first
// level by the bubble factory).
struct LevelInfo {
  int32_t Number = 0;
  int32_t Rows = 0;
  int32_t Columns = 0;
  int32_t NumBubbles = 0;
  int32_t Star1Score = 0;
  int32_t Star2Score = 0;
  int32_t Star3Score = 0;
  std::string BackgroundSprite;  // picture name; editor data that no rule reads
  std::vector<LevelRow> Tiles;
  std::vector<ColorBubbleType> AvailableColors;
  std::vector<ColorBubbleType> predefinedColors;
  std::vector<LevelGoal> Goals;
  bool IsSuperAimAvailable = true;
  bool IsRainbowBombAvailable = true;
  bool IsHorizontalBombAvailable = true;
  bool IsCircleBombAvailable = true;

  // Authoring-time reset: every colour in ascending order and all four aids on. Never run in play.
  void Initialize();

  bool operator==(const LevelInfo&) const = default;
};

}  // namespace Quorrel
