/*
 * Estimates the shots a board takes by playing it greedily. At each step EstimateBoard tries every
 * reachable colour group and booster on its own copy of the board, lets DestroyAll burst the
 * target and Drop remove what comes loose, and keeps the copy with the best return per shot.
 * Groups and reachability are worked out afresh each step, since any shot can change both. The
 * totals of the chosen steps make up the estimate.
 */
#include "Estimate.h"

#include <algorithm>
#include <deque>

namespace Quorrel::Levelgen {

namespace {

using Marks = std::vector<std::vector<char>>;

Marks Blank(const Board& board) {
  Marks m(static_cast<size_t>(board.Rows()));
  for (int r = 0; r < board.Rows(); ++r) m[static_cast<size_t>(r)].assign(static_cast<size_t>(board.Width(r)), 0);
  return m;
}

char& Mark(Marks& m, Slot s) { return m[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)]; }
bool Marked(const Marks& m, Slot s) { return m[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)] != 0; }

int CountColour(const Board& board) {
  int n = 0;
  for (Slot s : board.Occupied()) n += IsColour(board.At(s)) ? 1 : 0;
  return n;
}

// Flood fill over touching bubbles of one colour. Covers are ignored, so an iced bubble joins its
// colour's group, and no group is ever empty.
std::vector<std::vector<Slot>> ColourGroups(const Board& board) {
  std::vector<std::vector<Slot>> groups;
  Marks seen = Blank(board);
  for (Slot start : board.Occupied()) {
    const auto colour = ColourOf(board.At(start));
    if (!colour || Mark(seen, start)) continue;
    std::vector<Slot> group;
    std::deque<Slot> open = {start};
    Mark(seen, start) = 1;
    while (!open.empty()) {
      const Slot s = open.front();
      open.pop_front();
      group.push_back(s);
      for (Slot n : board.Neighbours(s))
        if (!Mark(seen, n) && ColourOf(board.At(n)) == colour) {
          Mark(seen, n) = 1;
          open.push_back(n);
        }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// Slots a shot can reach: occupied slots of the bottom row, and occupied slots beside an empty
// slot that is connected to the open space below the board.
Marks Exposed(const Board& board) {
  // The fill starts from the empty slots of the bottom row, so an empty pocket sealed off by tiles
  // stays unmarked and exposes nothing around it.
  Marks open = Blank(board);
  std::deque<Slot> queue;
  const int last = board.Rows() - 1;
  for (int c = 0; c < board.Width(last); ++c)
    if (board.Empty({last, c})) {
      Mark(open, {last, c}) = 1;
      queue.push_back({last, c});
    }
  while (!queue.empty()) {
    const Slot s = queue.front();
    queue.pop_front();
    for (Slot n : board.Neighbours(s))
      if (board.Empty(n) && !Mark(open, n)) {
        Mark(open, n) = 1;
        queue.push_back(n);
      }
  }
  Marks exposed = Blank(board);
  for (Slot s : board.Occupied()) {
    bool reach = s.row == last;
    for (Slot n : board.Neighbours(s)) reach = reach || Mark(open, n);
    Mark(exposed, s) = reach ? 1 : 0;
  }
  return exposed;
}

// The board after one candidate shot. burst also counts the fired bubbles and any stones, other
// blockers and boosters destroyed, while dropped counts coloured bubbles only.
struct Outcome {
  Board board;
  int burst = 0;
  int dropped = 0;
};

// Whatever no longer hangs from row 0 falls, except islands a sticky bubble holds up.
void Drop(Outcome& o) {
  Board& b = o.board;
  Marks held = Blank(b);
  std::deque<Slot> queue;
  for (int c = 0; c < b.Width(0); ++c)
    if (!b.Empty({0, c})) {
      Mark(held, {0, c}) = 1;
      queue.push_back({0, c});
    }
  while (!queue.empty()) {
    const Slot s = queue.front();
    queue.pop_front();
    for (Slot n : b.Neighbours(s))
      if (!b.Empty(n) && !Mark(held, n)) {
        Mark(held, n) = 1;
        queue.push_back(n);
      }
  }
  // Starting from the held marks leaves only loose tiles to be gathered, one connected island at a
  // time.
  Marks seen = held;
  for (Slot start : b.Occupied()) {
    if (Mark(seen, start)) continue;
    std::vector<Slot> island;
    queue = {start};
    Mark(seen, start) = 1;
    while (!queue.empty()) {
      const Slot s = queue.front();
      queue.pop_front();
      island.push_back(s);
      for (Slot n : b.Neighbours(s))
        if (!b.Empty(n) && !Mark(seen, n)) {
          Mark(seen, n) = 1;
          queue.push_back(n);
        }
    }
    bool sticky = false;
    bool allPlainBlockers = true;
    for (Slot s : island) {
      sticky = sticky || IsBlocker(b.At(s), BlockerBubbleType::StickyBubble);
      const bool plainBlocker = b.At(s) && std::holds_alternative<BlockerTileInfo>(*b.At(s)) &&
                                !IsBlocker(b.At(s), BlockerBubbleType::VoidBubble);
      allPlainBlockers = allPlainBlockers && plainBlocker;
    }
    // A sticky bubble holds an island only together with something other than plain blockers:
    // sticky and a coloured bubble stay up, while a lone sticky, or a sticky with a stone, falls.
    const bool falls = island.size() < 2 || !sticky || allPlainBlockers;
    if (!falls) continue;
    for (Slot s : island) {
      if (IsColour(b.At(s))) ++o.dropped;
      b.At(s).reset();
    }
  }
}

// One bubble caught in a burst or a blast, as DestroyBubble treats it.
void Destroy(Outcome& o, Slot s, std::vector<Slot>& boosters) {
  Board& b = o.board;
  Tile& tile = b.At(s);
  if (!tile) return;
  if (IsColour(tile)) {
    const auto& bubble = std::get<BubbleTileInfo>(*tile);
    // The first hit only takes the ice off. The bubble stays in place, is not counted as burst and
    // needs another hit.
    if (bubble.CoverType == CoverType::Ice) {
      tile = ColourTile(bubble.Type);
      return;
    }
    // Copied before the reset, because bubble refers into the tile that the reset destroys.
    const ColorBubbleType colour = bubble.Type;
    tile.reset();
    ++o.burst;
    // Only a bursting coloured bubble affects its neighbours: stones beside it break and count as
    // burst, and void bubbles turn into plain bubbles of its colour, which adds to what is left to
    // clear.
    for (Slot n : b.Neighbours(s)) {
      if (IsBlocker(b.At(n), BlockerBubbleType::Stone)) {
        b.At(n).reset();
        ++o.burst;
      } else if (IsBlocker(b.At(n), BlockerBubbleType::VoidBubble)) {
        b.At(n) = ColourTile(colour);
      }
    }
    return;
  }
  // Iron survives every hit, so it can go only by falling or by the fallback in EstimateBoard.
  if (IsBlocker(tile, BlockerBubbleType::IronBubble)) return;
  if (tile && std::holds_alternative<BoosterTileInfo>(*tile)) boosters.push_back(s);
  tile.reset();
  ++o.burst;
}

void Blast(Outcome& o, Slot booster, BoosterBubbleType type, ColorBubbleType shotColour);

void DestroyAll(Outcome& o, const std::vector<Slot>& slots, ColorBubbleType shotColour) {
  // Booster types are noted before Destroy empties their slots, since Blast needs them afterwards;
  // that is why the list Destroy fills is ignored.
  std::vector<std::pair<Slot, BoosterBubbleType>> chained;
  for (Slot s : slots) {
    if (auto& tile = o.board.At(s); tile && std::holds_alternative<BoosterTileInfo>(*tile))
      chained.push_back({s, std::get<BoosterTileInfo>(*tile).BubbleType});
    std::vector<Slot> ignored;
    Destroy(o, s, ignored);
  }
  // Blasts wait until all the slots are dealt with. Each booster has already left the board by
  // then and none is ever added, so the mutual calls with Blast must end.
  for (const auto& [slot, type] : chained) Blast(o, slot, type, shotColour);
}

void Blast(Outcome& o, Slot booster, BoosterBubbleType type, ColorBubbleType shotColour) {
  Board& b = o.board;
  std::vector<Slot> area;
  switch (type) {
    case BoosterBubbleType::Bomb:
      area = b.Neighbours(booster);
      break;
    case BoosterBubbleType::HorizontalBomb:
      for (int c = 0; c < b.Width(booster.row); ++c) area.push_back({booster.row, c});
      break;
    case BoosterBubbleType::ColorBomb: {
      // Four of the shot's colour, the lowest first.
      std::vector<Slot> same;
      for (Slot s : b.Occupied())
        if (ColourOf(b.At(s)) == shotColour) same.push_back(s);
      // Row 0 is the top, so descending rows put the lowest bubbles first; the order within a row
      // is unspecified.
      std::sort(same.begin(), same.end(), [](Slot a, Slot c) { return a.row > c.row; });
      if (same.size() > 4) same.resize(4);
      area = same;
      break;
    }
  }
  area.erase(std::remove_if(area.begin(), area.end(), [&](Slot s) { return b.Empty(s); }), area.end());
  DestroyAll(o, area, shotColour);
}

// Stands in for the shot's colour when a booster is hit directly. A tie goes to the colour with
// the lowest enum value.
ColorBubbleType CommonColour(const Board& b) {
  std::vector<int> counts(ColorBubbleTypeCount, 0);
  for (Slot s : b.Occupied())
    if (auto c = ColourOf(b.At(s))) ++counts[static_cast<size_t>(*c)];
  return static_cast<ColorBubbleType>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace

Estimate EstimateBoard(const Board& start) {
  Estimate est;
  est.colourBubbles = CountColour(start);
  for (const auto& group : ColourGroups(start)) {
    ++est.groups;
    // A burst takes three of a colour and the shots supply what is missing: a single bubble costs
    // 2 shots, a pair 1, and a larger group still 1. Groups of 1, 2 and 5 add up to 2 + 1 + 1 = 4.
    est.groupShots += group.size() >= 3 ? 1 : 3 - static_cast<int>(group.size());
  }
  Board board = start;
  for (int step = 0; step < 600; ++step) {
    if (CountColour(board) == 0) {
      est.cleared = true;
      break;
    }
    const Marks exposed = Exposed(board);
    double bestValue = -1;
    int bestCost = 1;
    std::optional<Outcome> best;
    for (const auto& group : ColourGroups(board)) {
      bool reachable = false;
      for (Slot s : group) reachable = reachable || Marked(exposed, s);
      if (!reachable) continue;
      const int cost = group.size() >= 3 ? 1 : 3 - static_cast<int>(group.size());
      // burst starts at the cost because the fired bubbles burst along with the group.
      Outcome o{board, cost, 0};
      const ColorBubbleType colour = *ColourOf(board.At(group.front()));
      DestroyAll(o, group, colour);
      Drop(o);
      // Gain per shot, with a drop worth half as much again as a burst. A pair that drops 4 scores
      // (3 + 6) / 1 = 9; a single bubble that drops 4 scores (3 + 6) / 2 = 4.5. On a tie the
      // earlier candidate stays.
      const double value = (o.burst + 1.5 * o.dropped) / cost;
      if (value > bestValue) {
        bestValue = value;
        bestCost = cost;
        best = std::move(o);
      }
    }
    // Exposed boosters compete with the groups on the same scale, at a cost of one shot each.
    for (Slot s : board.Occupied()) {
      const Tile& tile = board.At(s);
      if (!tile || !std::holds_alternative<BoosterTileInfo>(*tile) || !Marked(exposed, s)) continue;
      Outcome o{board, 1, 0};
      DestroyAll(o, {s}, CommonColour(board));
      Drop(o);
      const double value = o.burst + 1.5 * o.dropped;
      if (value > bestValue) {
        bestValue = value;
        bestCost = 1;
        best = std::move(o);
      }
    }
    if (!best) {
      // Walled in by iron: a wasted shot, then the wall's lowest piece is taken as gone.
      ++est.shots;
      // Never empty here, as coloured bubbles remain. The last entry is the rightmost tile of the
      // lowest occupied row, and removing one tile each time keeps the loop moving towards a
      // reachable target.
      const std::vector<Slot> occupied = board.Occupied();
      board.At(occupied.back()).reset();
      continue;
    }
    est.shots += bestCost;
    est.burst += best->burst;
    est.dropped += best->dropped;
    board = std::move(best->board);
  }
  return est;
}

}  // namespace Quorrel::Levelgen
