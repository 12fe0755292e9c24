#pragma once
// LevelUtils: every geometric question about the board, and the two searches that decide what a
// shot clears. All orders here are tie-breaks for the rules built on top (landing slot, explosion
// wave, falling groups), so they are part of the contract:
//  - the six adjacent slots come upper left, upper right, left, right, lower left, lower right;
//  - a slot's own entry, when a list includes it, comes before its neighbours.
// Nothing here changes the board.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardAnchor.h"
#include "board/BubbleSet.h"
#include "board/Level.h"
#include "board/ScreenLayoutInfo.h"
#include "platform/core/Math.h"

namespace Quorrel {

class Bubble;
class ColorBubble;

struct LevelUtils {
  struct Slot {
    int32_t Row = 0;
    int32_t Column = 0;
    bool operator==(const Slot&) const = default;
  };

  struct EmptyTileInfo {
    int32_t Row = 0;
    int32_t Column = 0;
    Platform::Vector2 Position;  // from CalculatePosition
    bool operator==(const EmptyTileInfo&) const = default;
  };

  using Island = std::vector<Bubble*>;

  // --- Geometry ---

  // Current world centre of a slot; the grid is centred at x = 0 and rises with the scroll offset.
  static Platform::Vector2 CalculatePosition(const Level& level, const ScreenLayoutInfo& layout,
                                             const BoardAnchor& anchor, int row, int column);
  static EmptyTileInfo GenerateEmptyTileInfo(const Level& level, const ScreenLayoutInfo& layout,
                                             const BoardAnchor& anchor, int row, int column);

  // The six adjacent slots of (row, column) in the fixed order, whether or not they exist.
  static std::array<Slot, 6> AdjacentSlots(const Level& level, int row, int column);
  // The same for a slot of a full row (or of a short one), without a board: level files.
  static std::array<Slot, 6> AdjacentSlots(bool fullRow, int row, int column);

  // Occupied adjacent slots of the bubble (at its stored Row and Column), in the fixed order.
  static std::vector<Bubble*> GetNeighbours(const Level& level, const Bubble& bubble);
  // Calls fn(Bubble*) for each bubble GetNeighbours lists, in that order, without building the
  // list (for loops that run over every bubble of a wave or a board).
  template <class Fn> static void ForEachNeighbour(const Level& level, const Bubble& bubble, Fn&& fn) {
    if (bubble.Row < 0 || bubble.Row >= level.RowCount()) return;
    for (const Slot& s : AdjacentSlots(level, bubble.Row, bubble.Column))
      if (Bubble* b = level.GetTile(s.Row, s.Column)) fn(b);
  }
  // Appends the slot's bubble when the slot is occupied and the bubble is not listed yet.
  static void AddNeighbour(const Level& level, std::vector<Bubble*>& neighbours, int row, int column);

  // The slot itself, then its six adjacent slots: occupied ones only, without duplicates.
  static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, int row, int column);
  static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, const Bubble& bubble);
  // Every bubble within `radius` steps, expanding through occupied slots only; radius 0 or 1 is
  // the one-step set.
  static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, int row, int column, int radius);
  static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, const Bubble& bubble, int radius);

  // The occupied slots of ring `radius` around the bubble. Rings 0, 1, 2, … together visit every
  // slot of the board exactly once; the explosion wave bursts in that order.
  static std::vector<Bubble*> GetRing(const Level& level, Bubble& bubble, int radius);
  // The same into `ring` (emptied first), so that a walk over rings 0, 1, 2, … reuses one list.
  static void GetRing(const Level& level, Bubble& bubble, int radius, std::vector<Bubble*>& ring);

  // Empty, valid slots among (row, column) and its six adjacent slots, in that order.
  static std::vector<EmptyTileInfo> GetEmptyNeighbours(const Level& level, int row, int column,
                                                       const ScreenLayoutInfo& layout,
                                                       const BoardAnchor& anchor);

  // --- Landing ---

  // The candidate nearest to `point` among those strictly below `maxTopPosition` and closer than
  // `maxDistance`; on equal distance the earlier candidate wins.
  static std::optional<EmptyTileInfo> PickNearestEmptyTile(const std::vector<EmptyTileInfo>& candidates,
                                                           Platform::Vector2 point, float maxDistance,
                                                           float maxTopPosition);
  // The landing slot for a shot at `point` that touched the board at (row, column): the nearest
  // of GetEmptyNeighbours within TileHeight / 1.2.
  static std::optional<EmptyTileInfo> FindNearestEmptyTile(const Level& level, const ScreenLayoutInfo& layout,
                                                           const BoardAnchor& anchor, int row, int column,
                                                           Platform::Vector2 point, float maxTopPosition);
  // Column of the top-row slot nearest to `point`; on equal distance the right-hand one wins.
  // -1 when the row has no slots.
  static int NearestTopRowColumn(const std::vector<Platform::Vector2>& topRowPositions, Platform::Vector2 point);

  // --- Matching and islands ---

  // The same-coloured group connected to the bubble, in depth-first order, always holding it.
  // Covers do not change a colour; non-coloured kinds never join.
  static std::vector<ColorBubble*> GetMatches(const Level& level, ColorBubble& colorBubble);
  static void GetMatchesRecursive(const Level& level, ColorBubble& colorBubble,
                                  std::vector<ColorBubble*>& matchedBubbles);

  // The connected group holding `bubble`; every bubble reached is added to `processed`.
  static Island FindIsland(const Level& level, Bubble* bubble, BubbleSet& processed);
  // Every connected group none of whose members is in row 0, in discovery order (rows top to
  // bottom, left to right). Only row 0 anchors a group here.
  static std::vector<Island> FindFloatingIslands(const Level& level);

  // Whether a floating island hangs on: two or more members, a sticky bubble among them, and at
  // least one member that is not a blocker other than a void.
  static bool IsStuckIsland(const Island& island);
  // Members of the islands that fall, in island order.
  static std::vector<Bubble*> GetFallingBubbles(const std::vector<Island>& islands);

 private:
  // GetMatchesRecursive with the list's members also kept in `members`.
  static void GrowMatches(const Level& level, ColorBubble& colorBubble, std::vector<ColorBubble*>& matchedBubbles,
                          BubbleSet& members);
};

}  // namespace Quorrel
