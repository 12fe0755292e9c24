#include "board/LevelRules.h"

#include <algorithm>
#include <map>
#include <variant>

#include "board/KindIntroductions.h"
#include "board/LevelFormat.h"
#include "board/LevelUtils.h"

namespace Quorrel::Levelcheck {

namespace {

template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

struct Slot {
  int row;
  int column;
  const TileInfo* tile;
};

std::string Place(int row, int column) { return "row " + std::to_string(row) + " column " + std::to_string(column); }

std::string ColourName(ColorBubbleType colour) {
  return std::string(EnumName(colour)) + " (" + std::to_string(static_cast<int>(colour)) + ")";
}

std::string ColourList(const std::vector<ColorBubbleType>& colours) {
  std::string out;
  for (ColorBubbleType c : colours) out += (out.empty() ? "" : ", ") + std::to_string(static_cast<int>(c));
  return "[" + out + "]";
}

// Every filled slot the board places; entries past a row's width are never read by the game.
std::vector<Slot> PlacedSlots(const LevelInfo& level) {
  std::vector<Slot> slots;
  for (int r = 0; r < static_cast<int>(level.Tiles.size()); ++r) {
    const auto& row = level.Tiles[static_cast<size_t>(r)].Tiles;
    const int width = std::min<int>(LevelFormat::BoardRowWidth(level.Rows, level.Columns, r), static_cast<int>(row.size()));
    for (int c = 0; c < width; ++c)
      if (const auto& tile = row[static_cast<size_t>(c)]) slots.push_back({r, c, &*tile});
  }
  return slots;
}

void CheckRowWidths(const LevelInfo& level, std::vector<std::string>& faults) {
  for (int r = 0; r < static_cast<int>(level.Tiles.size()); ++r) {
    const int width = LevelFormat::BoardRowWidth(level.Rows, level.Columns, r);
    const int given = static_cast<int>(level.Tiles[static_cast<size_t>(r)].Tiles.size());
    if (given != width)
      faults.push_back("Tiles row " + std::to_string(r) + " has " + std::to_string(given) + " slots, the board row holds " +
                       std::to_string(width));
  }
}

bool Lists(const std::vector<ColorBubbleType>& colours, ColorBubbleType colour) {
  return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// AvailableColors is the level's own colour list: the launcher falls back on it and the first
// level played fixes the installation's colour order from it. Every fixed colour on the board and
// in the launcher's opening sequence must be one of them.
void CheckColours(const LevelInfo& level, const std::vector<Slot>& slots, std::vector<std::string>& faults) {
  struct Stray {
    int count = 0;
    std::string first;
  };
  std::map<ColorBubbleType, Stray> strays;
  for (const Slot& slot : slots) {
    const auto* bubble = std::get_if<BubbleTileInfo>(slot.tile);
    if (!bubble || Lists(level.AvailableColors, bubble->Type)) continue;
    Stray& stray = strays[bubble->Type];
    if (stray.count++ == 0) stray.first = Place(slot.row, slot.column);
  }
  const std::string listed = " is not in AvailableColors " + ColourList(level.AvailableColors);
  for (const auto& [colour, stray] : strays)
    faults.push_back("colour " + ColourName(colour) + " on " + std::to_string(stray.count) + " slot" +
                     (stray.count == 1 ? "" : "s") + " (first at " + stray.first + ")" + listed);
  for (size_t i = 0; i < level.predefinedColors.size(); ++i)
    if (!Lists(level.AvailableColors, level.predefinedColors[i]))
      faults.push_back("predefinedColors entry " + std::to_string(i) + ": colour " +
                       ColourName(level.predefinedColors[i]) + listed);
}

// Goals count bursts of what the board starts with. Clone bubbles take a colour during play but
// which one is not known here, so they count for nothing.
void CheckGoals(const LevelInfo& level, const std::vector<Slot>& slots, std::vector<std::string>& faults) {
  std::map<ColorBubbleType, int> colours;
  std::map<RandomBubbleType, int> randoms;
  for (const Slot& slot : slots) {
    if (const auto* bubble = std::get_if<BubbleTileInfo>(slot.tile)) ++colours[bubble->Type];
    if (const auto* random = std::get_if<RandomBubbleTileInfo>(slot.tile)) ++randoms[random->Type];
  }
  for (size_t i = 0; i < level.Goals.size(); ++i) {
    const LevelGoal& goal = level.Goals[i];
    const std::string head = "Goals entry " + std::to_string(i) + " (" + ToString(goal) + ")";
    auto holds = [&](int have, int amount, const std::string& what) {
      if (have < amount)
        faults.push_back(head + " cannot be met: the board holds " + std::to_string(have) + " " + what);
    };
    std::visit(Overloaded{
                   [&](const CollectBubblesGoal& g) {
                     holds(colours[g.Type], g.Amount, ColourName(g.Type) + " bubbles");
                   },
                   // The random slot's colour is only chosen at level start; the slot's own
                   // bubbles are the ones certain to carry it.
                   [&](const CollectRandomBubblesGoal& g) {
                     holds(randoms[g.Type], g.Amount, std::string(EnumName(g.Type)) + " bubbles");
                   },
                   // Nothing in the game raises collectable or leaf counts, so these never finish.
                   [&](const CollectCollectablesGoal&) {
                     faults.push_back(head + " cannot be met: the game collects no collectables");
                   },
                   [&](const CollectLeavesGoal&) {
                     faults.push_back(head + " cannot be met: the game collects no leaves");
                   },
               },
               goal);
  }
}

// What stays up when nothing links it to row 0: the game's floating check keeps an island of two
// or more that holds a sticky bubble and anything but a plain blocker; everything else falls at
// the first shot, so a board drawn that way loses it without the player doing anything.
bool Holds(const std::vector<const Slot*>& island) {
  if (island.size() < 2) return false;
  bool sticky = false, other = false;
  for (const Slot* slot : island) {
    const auto* blocker = std::get_if<BlockerTileInfo>(slot->tile);
    if (blocker && blocker->BubbleType == BlockerBubbleType::StickyBubble) sticky = true;
    if (!blocker || blocker->BubbleType == BlockerBubbleType::VoidBubble) other = true;
  }
  return sticky && other;
}

void CheckFloating(const LevelInfo& level, const std::vector<Slot>& slots, std::vector<std::string>& faults) {
  // The factory places nothing for a collectable, so its slot holds nothing up.
  std::map<std::pair<int, int>, size_t> at;
  for (size_t i = 0; i < slots.size(); ++i)
    if (!std::holds_alternative<CollectableTileInfo>(*slots[i].tile)) at.emplace(std::pair{slots[i].row, slots[i].column}, i);
  std::vector<bool> seen(slots.size(), false);
  for (const auto& [place, start] : at) {
    if (seen[start]) continue;
    std::vector<const Slot*> island;
    std::vector<size_t> stack{start};
    seen[start] = true;
    bool anchored = false;
    while (!stack.empty()) {
      const Slot& slot = slots[stack.back()];
      stack.pop_back();
      island.push_back(&slot);
      anchored = anchored || slot.row == 0;
      const bool full = LevelFormat::BoardRowWidth(level.Rows, level.Columns, slot.row) == level.Columns;
      for (const LevelUtils::Slot& next : LevelUtils::AdjacentSlots(full, slot.row, slot.column)) {
        const auto found = at.find({next.Row, next.Column});
        if (found == at.end() || seen[found->second]) continue;
        seen[found->second] = true;
        stack.push_back(found->second);
      }
    }
    if (anchored || Holds(island)) continue;
    // Named by its top-left slot, as a designer scans the board.
    const Slot* first = *std::min_element(island.begin(), island.end(), [](const Slot* a, const Slot* b) {
      return std::pair{a->row, a->column} < std::pair{b->row, b->column};
    });
    const bool one = island.size() == 1;
    faults.push_back(one ? "the bubble at " + Place(first->row, first->column) +
                               " floats from the start: nothing links it to row 0, so it falls at the first shot"
                         : std::to_string(island.size()) + " bubbles from " + Place(first->row, first->column) +
                               " float from the start: nothing links them to row 0, so they fall at the first shot");
  }
}

void CheckKinds(int mapNumber, const std::vector<Slot>& slots, std::vector<std::string>& faults) {
  std::map<LevelKinds::Kind, const Slot*> firstOf;
  for (const Slot& slot : slots)
    if (const auto kind = LevelKinds::KindOf(*slot.tile)) firstOf.emplace(*kind, &slot);
  for (const LevelKinds::Introduction& intro : LevelKinds::Introductions) {
    const auto found = firstOf.find(intro.kind);
    if (found != firstOf.end() && mapNumber < intro.level)
      faults.push_back(std::string(intro.name) + " at " + Place(found->second->row, found->second->column) +
                       " comes before its introduction on level " + std::to_string(intro.level));
    if (found == firstOf.end() && mapNumber == intro.level)
      faults.push_back("introduces " + std::string(intro.name) + " but the board has none");
  }
}

void CheckStars(const LevelInfo& level, std::vector<std::string>& faults) {
  if (level.Star1Score < level.Star2Score && level.Star2Score < level.Star3Score) return;
  faults.push_back("star thresholds must rise strictly: Star1Score " + std::to_string(level.Star1Score) +
                   ", Star2Score " + std::to_string(level.Star2Score) + ", Star3Score " +
                   std::to_string(level.Star3Score));
}

}  // namespace

std::vector<std::string> CheckLevel(const LevelInfo& level, std::optional<int> mapNumber) {
  std::vector<std::string> faults;
  const std::vector<Slot> slots = PlacedSlots(level);
  // The loader takes an empty board, and the game would call it cleared before the first shot.
  if (slots.empty()) faults.push_back("the board places no bubble: there is nothing to play");
  CheckRowWidths(level, faults);
  CheckFloating(level, slots, faults);
  CheckColours(level, slots, faults);
  CheckGoals(level, slots, faults);
  if (mapNumber) CheckKinds(*mapNumber, slots, faults);
  CheckStars(level, faults);
  return faults;
}

std::string BoardKey(const LevelInfo& level) {
  std::string key = std::to_string(level.Rows) + "x" + std::to_string(level.Columns);
  for (int r = 0; r < static_cast<int>(level.Tiles.size()); ++r) {
    const auto& row = level.Tiles[static_cast<size_t>(r)].Tiles;
    const int width = std::min<int>(LevelFormat::BoardRowWidth(level.Rows, level.Columns, r), static_cast<int>(row.size()));
    key += '/';
    for (int c = 0; c < width; ++c) key += LevelFormat::TileToken(row[static_cast<size_t>(c)]) + ' ';
  }
  return key;
}

}  // namespace Quorrel::Levelcheck
