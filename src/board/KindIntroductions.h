#pragma once
// The special kinds a level may carry and the map level where players first meet each one. The
// generator places a kind from its level on and levelcheck refuses it on any earlier level, so
// both read this one table. Seven of the kinds are announced by the new-bubble popup on their
// first level; bomb and cloud arrive without one.
#include <iterator>
#include <optional>
#include <string_view>
#include <variant>

#include "board/LevelInfo.h"

namespace Quorrel::LevelKinds {

enum class Kind { Stone, LineBomb, Bomb, Sticky, Clone, Ice, ColorBomb, Iron, Cloud };

struct Introduction {
  Kind kind;
  int level;              // the first map level that may carry the kind
  std::string_view name;  // as the tools print it
  bool popup;             // announced by the new-bubble popup on `level`
};

// In order of introduction.
inline constexpr Introduction Introductions[] = {
    {Kind::Stone, 11, "stone", true},           {Kind::LineBomb, 16, "line bomb", true},
    {Kind::Bomb, 21, "bomb", false},            {Kind::Sticky, 26, "sticky", true},
    {Kind::Clone, 36, "clone", true},           {Kind::Ice, 46, "ice", true},
    {Kind::ColorBomb, 56, "colour bomb", true}, {Kind::Iron, 66, "iron", true},
    {Kind::Cloud, 76, "cloud", false},
};

inline constexpr Kind AllKinds[] = {Kind::Stone, Kind::LineBomb, Kind::Bomb,      Kind::Sticky, Kind::Clone,
                                    Kind::Ice,   Kind::ColorBomb, Kind::Iron, Kind::Cloud};

constexpr const Introduction& IntroductionOf(Kind kind) {
  for (const Introduction& intro : Introductions)
    if (intro.kind == kind) return intro;
  return Introductions[0];  // not reached: the static_assert below gives every kind its row
}

constexpr int IntroductionLevel(Kind kind) { return IntroductionOf(kind).level; }
constexpr std::string_view KindName(Kind kind) { return IntroductionOf(kind).name; }

// The kind a slot shows: its blocker or board booster, or the cover over a colour bubble. A plain
// colour bubble, a random-colour bubble without a cover and a collectable show none.
constexpr std::optional<Kind> KindOf(const TileInfo& tile) {
  if (const auto* blocker = std::get_if<BlockerTileInfo>(&tile)) {
    switch (blocker->BubbleType) {
      case BlockerBubbleType::Stone: return Kind::Stone;
      case BlockerBubbleType::IronBubble: return Kind::Iron;
      case BlockerBubbleType::VoidBubble: return Kind::Clone;
      case BlockerBubbleType::StickyBubble: return Kind::Sticky;
    }
    return std::nullopt;
  }
  if (const auto* booster = std::get_if<BoosterTileInfo>(&tile)) {
    switch (booster->BubbleType) {
      case BoosterBubbleType::Bomb: return Kind::Bomb;
      case BoosterBubbleType::HorizontalBomb: return Kind::LineBomb;
      case BoosterBubbleType::ColorBomb: return Kind::ColorBomb;
    }
    return std::nullopt;
  }
  CoverType cover = CoverType::None;
  if (const auto* bubble = std::get_if<BubbleTileInfo>(&tile)) cover = bubble->CoverType;
  if (const auto* random = std::get_if<RandomBubbleTileInfo>(&tile)) cover = random->CoverType;
  if (cover == CoverType::Ice) return Kind::Ice;
  if (cover == CoverType::Cloud) return Kind::Cloud;
  return std::nullopt;
}

namespace Detail {
constexpr bool EveryKindHasOneRow() {
  for (Kind kind : AllKinds) {
    int rows = 0;
    for (const Introduction& intro : Introductions) rows += intro.kind == kind ? 1 : 0;
    if (rows != 1) return false;
  }
  return std::size(Introductions) == std::size(AllKinds);
}
}  // namespace Detail
static_assert(Detail::EveryKindHasOneRow(), "each kind needs exactly one introduction row");

}  // namespace Quorrel::LevelKinds
