/*
 * Answers geometric and connectivity questions about a board whose full and short rows are
 * staggered by half a tile. AdjacentSlots defines which six slots touch a slot, and the neighbour
 * lists, the landing-slot search and the padded grid build on it. Landing goes from
 * GetEmptyNeighbours to PickNearestEmptyTile. Falling goes from FindFloatingIslands, which groups
 * live bubbles that no chain joins to row 0, to GetFallingBubbles, which leaves out the islands
 * that hold themselves up. The functions read the level and return pointers to its bubbles without
 * changing either.
 */
#include "board/LevelUtils.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "board/BlockerBubble.h"
#include "board/Bubble.h"
#include "board/ColorBubble.h"
#include "board/GameplayConstants.h"

namespace Quorrel {

namespace {

bool Listed(const std::vector<Bubble*>& list, const Bubble* bubble) {
  return std::find(list.begin(), list.end(), bubble) != list.end();
}

// The slot contents on a grid with an empty border one cell wide. Taken only when every occupied
// slot holds a bubble whose Row and Column name that very slot (the board as the rules keep it)
// and no row is wider than a full one: then a bubble and its slot are one key, the island search
// marks cells instead of hashing bubbles, and the border is empty where GetTile answers null.
class PaddedBoard {
 public:
  // On false the grid may be only partly filled, so the caller must drop the board and search
  // another way.
  bool Take(const Level& level) {
    if (level.Columns < 0) return false;
    const int rows = level.RowCount();
    // One border column on each side: with 10 columns the stride is 12 and slot (0, 0) lands in
    // cell 13.
    stride_ = level.Columns + 2;
    cells_.assign(static_cast<size_t>(rows + 2) * static_cast<size_t>(stride_), nullptr);
    around_.resize(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      const auto& row = level.Tiles[static_cast<size_t>(r)];
      // A wider row would write into the border and then into the next row's cells.
      if (static_cast<int>(row.size()) > level.Columns) return false;
      // The neighbour order is AdjacentSlots' own; it depends only on the row.
      const auto slots = LevelUtils::AdjacentSlots(level, r, 1);
      // Probing column 1 and subtracting it again leaves offsets that hold for any column. With
      // stride 12 a full row gets -13, -12, -1, +1, +11 and +12.
      for (size_t k = 0; k < slots.size(); ++k)
        around_[static_cast<size_t>(r)][k] = (slots[k].Row - r) * stride_ + (slots[k].Column - 1);
      for (int c = 0; c < static_cast<int>(row.size()); ++c) {
        Bubble* b = row[static_cast<size_t>(c)].Get();
        // FloatingIslands looks up neighbour offsets by the bubble's own Row, so a bubble that
        // names another slot would be searched from the wrong place.
        if (b && (b->Row != r || b->Column != c)) return false;
        cells_[Cell(r, c)] = b;
      }
    }
    return true;
  }

  size_t size() const { return cells_.size(); }
  Bubble* at(size_t cell) const { return cells_[cell]; }
  size_t Cell(int row, int column) const {
    return static_cast<size_t>(row + 1) * static_cast<size_t>(stride_) + static_cast<size_t>(column + 1);
  }
  // Offsets from a cell of `row` to its six adjacent cells, in AdjacentSlots order.
  const std::array<int, 6>& Around(int row) const { return around_[static_cast<size_t>(row)]; }

 private:
  std::vector<Bubble*> cells_;  // row-major, rows -1 … RowCount() and columns -1 … Columns
  std::vector<std::array<int, 6>> around_;
  int stride_ = 0;
};

// One member in row 0 holds up the whole island. The row is read from the bubble, not from the
// slot it was found in.
bool Anchored(const LevelUtils::Island& island) {
  return std::any_of(island.begin(), island.end(), [](const Bubble* b) { return b->Row == 0; });
}

// FindFloatingIslands on a padded board: the same islands, members in the same order.
std::vector<LevelUtils::Island> FloatingIslands(const PaddedBoard& board) {
  std::vector<LevelUtils::Island> floating;
  std::vector<uint8_t> processed(board.size(), 0);
  std::vector<size_t> stack;
  // One buffer for every island: most of the board is a single anchored island, built and dropped.
  LevelUtils::Island island;
  island.reserve(board.size());
  stack.reserve(board.size());
  // Cells run row by row and left to right, the order in which the search by bubble visits slots,
  // so islands come out in the same order on both paths.
  for (size_t start = 0; start < board.size(); ++start) {
    if (!board.at(start) || processed[start]) continue;
    // Cells are marked when pushed, not when popped, so none is stacked twice and the reserved
    // size is enough.
    processed[start] = 1;
    stack.assign(1, start);
    island.clear();
    while (!stack.empty()) {
      const size_t cell = stack.back();
      stack.pop_back();
      Bubble* current = board.at(cell);
      // A bubble that is not live stays marked but is not expanded, so it links nothing on its far
      // side.
      if (!Bubble::IsLive(current)) continue;
      island.push_back(current);
      for (int offset : board.Around(current->Row)) {
        // A negative offset wraps when cast to size_t and the unsigned sum wraps back: cell 26
        // with offset -13 gives 13. The border keeps the result inside the grid.
        const size_t next = cell + static_cast<size_t>(static_cast<ptrdiff_t>(offset));
        if (!board.at(next) || processed[next]) continue;
        processed[next] = 1;
        stack.push_back(next);
      }
    }
    // The island is copied, not moved, because the buffer serves the next one.
    if (!island.empty() && !Anchored(island)) floating.push_back(island);
  }
  return floating;
}

// Width of a row, existing or not: rows beyond the grid continue the alternation.
bool RowIsFull(const Level& level, int row) {
  if (row >= 0 && row < level.RowCount()) return level.RowWidth(row) == level.Columns;
  // Odd row indexes take evenWidth and even ones oddWidth. Comparing with 0 also works above the
  // grid, where -1 % 2 is -1.
  const int width = (row % 2 != 0) ? level.evenWidth : level.oddWidth;
  return width == level.Columns;
}

}  // namespace

Platform::Vector2 LevelUtils::CalculatePosition(const Level& level, const ScreenLayoutInfo& layout,
                                                const BoardAnchor& anchor, int row, int column) {
  // A short row sits half a tile to the right. With TileWidth 10 and TotalWidth 100, column 0 is
  // centred at x = -45 in a full row and at -40 in a short one.
  const float shift = RowIsFull(level, row) ? 0.0f : layout.TileWidth / 2;
  const float x = layout.TileWidth * static_cast<float>(column) + shift + layout.TileWidth / 2 -
                  layout.TotalWidth / 2;
  // y falls as the row index grows, so row 0 is the highest.
  const float y = anchor.PivotY + layout.TotalHeight -
                  static_cast<float>(row) * layout.TileHeight * GameplayConstants::TileHeightMultiplier +
                  anchor.ScrolledHeight;
  return {x, y};
}

LevelUtils::EmptyTileInfo LevelUtils::GenerateEmptyTileInfo(const Level& level, const ScreenLayoutInfo& layout,
                                                            const BoardAnchor& anchor, int row, int column) {
  return {row, column, CalculatePosition(level, layout, anchor, row, column)};
}

std::array<LevelUtils::Slot, 6> LevelUtils::AdjacentSlots(const Level& level, int r, int c) {
  return AdjacentSlots(level.IsFullRow(r), r, c);
}

// Needs only the row's kind, so it also serves callers without a Level. The slots may lie off the
// board, and callers must check them. From column 3 a full row touches columns 2 and 3 in the rows
// above and below, a short row columns 3 and 4.
std::array<LevelUtils::Slot, 6> LevelUtils::AdjacentSlots(bool fullRow, int r, int c) {
  if (fullRow)
    return {{{r - 1, c - 1}, {r - 1, c}, {r, c - 1}, {r, c + 1}, {r + 1, c - 1}, {r + 1, c}}};
  return {{{r - 1, c}, {r - 1, c + 1}, {r, c - 1}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}}};
}

std::vector<Bubble*> LevelUtils::GetNeighbours(const Level& level, const Bubble& bubble) {
  std::vector<Bubble*> neighbours;
  neighbours.reserve(6);
  ForEachNeighbour(level, bubble, [&](Bubble* b) { neighbours.push_back(b); });
  return neighbours;
}

// Drops empty slots and bubbles already listed, so the lists built on it hold no null and no
// duplicate.
void LevelUtils::AddNeighbour(const Level& level, std::vector<Bubble*>& neighbours, int row, int column) {
  Bubble* b = level.GetTile(row, column);
  if (b && !Listed(neighbours, b)) neighbours.push_back(b);
}

// The centre's own bubble comes first if there is one, then its neighbours. A row outside the grid
// gives an empty list.
std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, int row, int column) {
  std::vector<Bubble*> result;
  if (row < 0 || row >= level.RowCount()) return result;
  result.reserve(7);
  AddNeighbour(level, result, row, column);
  for (const Slot& s : AdjacentSlots(level, row, column)) AddNeighbour(level, result, s.Row, s.Column);
  return result;
}

std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, const Bubble& bubble) {
  return GetNeighboursInRadius(level, bubble.Row, bubble.Column);
}

// Each further step adds the neighbours of every bubble found so far, so radius 3 runs the loop
// twice and a radius of 1 or less gives the plain neighbourhood. The spread goes from bubble to
// bubble: what lies behind a gap of empty slots is found only if a chain of bubbles leads round
// it.
std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, int row, int column, int radius) {
  std::vector<Bubble*> result = GetNeighboursInRadius(level, row, column);
  for (int step = 1; step < radius; ++step) {
    // New finds are gathered apart because appending to result while looping over it would
    // invalidate the loop.
    std::vector<Bubble*> collected;
    for (Bubble* b : result)
      for (Bubble* n : GetNeighboursInRadius(level, b->Row, b->Column)) collected.push_back(n);
    for (Bubble* n : collected)
      if (!Listed(result, n)) result.push_back(n);
  }
  return result;
}

std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, const Bubble& bubble, int radius) {
  return GetNeighboursInRadius(level, bubble.Row, bubble.Column, radius);
}

std::vector<Bubble*> LevelUtils::GetRing(const Level& level, Bubble& bubble, int radius) {
  std::vector<Bubble*> ring;
  GetRing(level, bubble, radius, ring);
  return ring;
}

void LevelUtils::GetRing(const Level& level, Bubble& bubble, int radius, std::vector<Bubble*>& ring) {
  // The caller's buffer is reused, so whatever it held is discarded on every path.
  ring.clear();
  const int r0 = bubble.Row;
  const int c0 = bubble.Column;
  // The bubble itself is returned here without asking the board, even when its Row is outside the
  // grid.
  if (radius <= 0) {
    ring.push_back(&bubble);
    return;
  }
  if (r0 < 0 || r0 >= level.RowCount()) return;
  const bool full = level.IsFullRow(r0);
  // Empty slots are skipped and no duplicate check is made: right exceeds left by at least radius,
  // so the slots asked for are distinct.
  auto add = [&](int row, int column) {
    if (Bubble* b = level.GetTile(row, column)) ring.push_back(b);
  };
  for (int k = 1; k <= radius; ++k) {
    // Offset of the ring's corners in rows k above and below: the short row's half-tile shift
    // accumulates every other row.
    const int a = full ? (k - 1) / 2 : 1 + k / 2;
    const int left = c0 - radius + a;
    const int right = c0 + radius - k + a;
    add(r0 - k, left);
    add(r0 - k, right);
    add(r0 + k, left);
    add(r0 + k, right);
    // Only the outermost two rows are filled between their ends, which are already added. Radius 2
    // asks for 8 ends, 2 inner slots and 2 in the bubble's own row, 12 in all.
    if (k == radius) {
      for (int x = left + 1; x < right; ++x) {
        add(r0 + k, x);
        add(r0 - k, x);
      }
    }
  }
  add(r0, c0 - radius);
  add(r0, c0 + radius);
}

std::vector<LevelUtils::EmptyTileInfo> LevelUtils::GetEmptyNeighbours(const Level& level, int row, int column,
                                                                      const ScreenLayoutInfo& layout,
                                                                      const BoardAnchor& anchor) {
  std::vector<EmptyTileInfo> result;
  if (row < 0 || row >= level.RowCount()) return result;
  // A slot whose bubble is not live counts as empty. The starting slot is considered first, so it
  // wins a tie in PickNearestEmptyTile.
  auto consider = [&](int r, int c) {
    if (level.IsValidTile(r, c) && !Bubble::IsLive(level.GetTile(r, c)))
      result.push_back(GenerateEmptyTileInfo(level, layout, anchor, r, c));
  };
  consider(row, column);
  for (const Slot& s : AdjacentSlots(level, row, column)) consider(s.Row, s.Column);
  return result;
}

std::optional<LevelUtils::EmptyTileInfo> LevelUtils::PickNearestEmptyTile(
    const std::vector<EmptyTileInfo>& candidates, Platform::Vector2 point, float maxDistance,
    float maxTopPosition) {
  std::optional<EmptyTileInfo> best;
  // Starting from maxDistance with a strict comparison leaves out a candidate at exactly that
  // distance and keeps the earlier of two equals. With a limit of 3, distances 3, 2 and 2 pick the
  // second.
  float bestDistance = maxDistance;
  for (const EmptyTileInfo& candidate : candidates) {
    if (!(candidate.Position.y < maxTopPosition)) continue;
    const float d = Platform::Vector2::Distance(candidate.Position, point);
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best;
}

std::optional<LevelUtils::EmptyTileInfo> LevelUtils::FindNearestEmptyTile(
    const Level& level, const ScreenLayoutInfo& layout, const BoardAnchor& anchor, int row, int column,
    Platform::Vector2 point, float maxTopPosition) {
  // The reach is a little under one tile height: 10 for a TileHeight of 12. Nothing within it
  // gives nullopt.
  return PickNearestEmptyTile(GetEmptyNeighbours(level, row, column, layout, anchor), point,
                              layout.TileHeight / 1.2f, maxTopPosition);
}

int LevelUtils::NearestTopRowColumn(const std::vector<Platform::Vector2>& topRowPositions,
                                    Platform::Vector2 point) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t c = 0; c < topRowPositions.size(); ++c) {
    const float d = Platform::Vector2::Distance(topRowPositions[c], point);
    // On a tie the later column wins, unlike in PickNearestEmptyTile. There is no distance limit,
    // and an empty list gives -1.
    if (d <= bestDistance) {
      bestDistance = d;
      best = static_cast<int>(c);
    }
  }
  return best;
}

// The group always includes the starting bubble, so a bubble without a match gives a list of one.
std::vector<ColorBubble*> LevelUtils::GetMatches(const Level& level, ColorBubble& colorBubble) {
  std::vector<ColorBubble*> group;
  GetMatchesRecursive(level, colorBubble, group);
  if (std::find(group.begin(), group.end(), &colorBubble) == group.end()) group.push_back(&colorBubble);
  return group;
}

// Bubbles already in matchedBubbles count as visited and are not searched again, except
// colorBubble, whose neighbours are examined even if it is listed.
void LevelUtils::GetMatchesRecursive(const Level& level, ColorBubble& colorBubble,
                                     std::vector<ColorBubble*>& matchedBubbles) {
  // The list's members, for a membership test that does not walk the list.
  BubbleSet members(matchedBubbles.size() + 8);
  for (ColorBubble* b : matchedBubbles) members.Add(b);
  GrowMatches(level, colorBubble, matchedBubbles, members);
}

// Depth-first search through neighbours of the same colour. matchedBubbles keeps the order of
// discovery and members the same bubbles for lookup, so both must grow together.
void LevelUtils::GrowMatches(const Level& level, ColorBubble& colorBubble, std::vector<ColorBubble*>& matchedBubbles,
                             BubbleSet& members) {
  std::array<ColorBubble*, 6> coloured{};
  size_t count = 0;
  bool hasSameColour = false;
  ForEachNeighbour(level, colorBubble, [&](Bubble* n) {
    if (auto* c = AsColorBubble(n)) {
      coloured[count++] = c;
      hasSameColour = hasSameColour || c->Type == colorBubble.Type;
    }
  });
  if (members.Add(&colorBubble)) matchedBubbles.push_back(&colorBubble);
  if (!hasSameColour) return;
  for (size_t i = 0; i < count; ++i) {
    ColorBubble* n = coloured[i];
    // Membership is tested just before each descent because an earlier one may already have taken
    // in this neighbour by another route.
    if (n->Type == colorBubble.Type && !members.Contains(n)) GrowMatches(level, *n, matchedBubbles, members);
  }
}

// Collects the live bubbles connected to the start, whatever their kind or colour. The caller
// shares processed between calls, so no bubble ends up in two islands. A start that is not live
// gives an empty island but stays marked.
LevelUtils::Island LevelUtils::FindIsland(const Level& level, Bubble* bubble, BubbleSet& processed) {
  Island island;
  std::vector<Bubble*> stack;
  stack.push_back(bubble);
  processed.Add(bubble);
  while (!stack.empty()) {
    Bubble* current = stack.back();
    stack.pop_back();
    if (!Bubble::IsLive(current)) continue;
    island.push_back(current);
    ForEachNeighbour(level, *current, [&](Bubble* n) {
      if (processed.Add(n)) stack.push_back(n);
    });
  }
  return island;
}

std::vector<LevelUtils::Island> LevelUtils::FindFloatingIslands(const Level& level) {
  // The grid search is tried first, and the slower search below runs only when Take refuses the
  // board.
  if (PaddedBoard board; board.Take(level)) return FloatingIslands(board);
  // A bubble listed in a slot it does not name (or in two slots): search by bubble.
  std::vector<Island> floating;
  size_t slots = 0;
  for (const auto& row : level.Tiles) slots += row.size();
  // An empty slot's marker is null: once processed, later empty slots are skipped with it.
  BubbleSet processed(slots + 1);
  for (const auto& row : level.Tiles) {
    for (const auto& slot : row) {
      Bubble* content = slot.Get();
      if (processed.Contains(content)) continue;
      Island island = FindIsland(level, content, processed);
      if (!island.empty() && !Anchored(island)) floating.push_back(std::move(island));
    }
  }
  return floating;
}

// Decides whether an island hangs on without row 0. A sticky blocker with a colour bubble stays; a
// sticky blocker alone, or with only stone and iron, does not. A void blocker counts as a holder.
bool LevelUtils::IsStuckIsland(const Island& island) {
  if (island.size() < 2) return false;
  bool hasSticky = false;
  bool hasHolder = false;  // a member other than a stone, iron or sticky blocker
  for (const Bubble* b : island) {
    const auto* blocker = AsBlocker(b);
    if (blocker && blocker->Type == BlockerBubbleType::StickyBubble) hasSticky = true;
    if (!blocker || blocker->Type == BlockerBubbleType::VoidBubble) hasHolder = true;
  }
  return hasSticky && hasHolder;
}

// Does not test for row 0 itself, so it must be given floating islands only: an anchored one would
// be listed as falling unless it passes as stuck.
std::vector<Bubble*> LevelUtils::GetFallingBubbles(const std::vector<Island>& islands) {
  std::vector<Bubble*> falling;
  for (const Island& island : islands)
    if (!IsStuckIsland(island)) falling.insert(falling.end(), island.begin(), island.end());
  return falling;
}

}  // namespace Quorrel
