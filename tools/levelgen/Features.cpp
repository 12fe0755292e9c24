/*
 * Swaps bubbles on a painted board for blockers and boosters, lays covers over others, then makes
 * up colours that have run short. PlaceFeatures sends each planned kind either to a fixed
 * showcase, when the level introduces it, or to a dose that varies with the level. TopUpColours
 * belongs after it, because placing features uses up coloured bubbles. One Rng is shared
 * throughout, so adding or moving a draw changes what the same seed gives from there on.
 */
#include "Features.h"

#include <algorithm>
#include <cmath>

#include "Painter.h"

namespace Quorrel::Levelgen {

namespace {

bool LeftHalf(const Board& board, Slot s) { return board.HalfX(s) <= board.Columns() - 1; }

int ColourNeighbours(const Board& board, Slot s) {
  int n = 0;
  for (Slot a : board.Neighbours(s)) n += IsColour(board.At(a)) ? 1 : 0;
  return n;
}

// Colour slots in rows [firstRow, lastRow] with at least `minColourNeighbours` colour neighbours;
// on a symmetric board only the left half (its mirror follows).
std::vector<Slot> Candidates(const Board& board, const LevelPlan& plan, int firstRow, int lastRow, int minColourNeighbours) {
  std::vector<Slot> out;
  for (Slot s : board.Occupied()) {
    if (s.row < firstRow || s.row > lastRow || !IsColour(board.At(s))) continue;
    if (plan.symmetric && !LeftHalf(board, s)) continue;
    if (ColourNeighbours(board, s) < minColourNeighbours) continue;
    out.push_back(s);
  }
  return out;
}

void Put(Board& board, const LevelPlan& plan, Slot s, const Tile& tile) {
  board.At(s) = tile;
  if (plan.symmetric) board.At(board.Mirror(s)) = tile;
}

// A placement on a symmetric board fills a mirrored pair, so the count is halved and rounded up: 4
// tiles take 2 placements, and 3 also take 2.
int Pieces(const LevelPlan& plan, int count) { return plan.symmetric ? std::max(1, (count + 1) / 2) : count; }

// Spreads `count` tiles over the candidates, keeping them apart so no two features merge.
void Scatter(Board& board, const LevelPlan& plan, std::vector<Slot> candidates, int count, const Tile& tile, Rng& rng) {
  rng.Shuffle(candidates);
  std::vector<Slot> placed;
  for (Slot s : candidates) {
    if (static_cast<int>(placed.size()) >= Pieces(plan, count)) break;
    if (!IsColour(board.At(s))) continue;
    bool apart = true;
    // A distance of 2 or more keeps this piece from touching those picked before it. If the
    // candidates run out first, fewer than the requested number are placed.
    for (Slot p : placed) apart = apart && board.Distance(s, p) >= 2;
    if (!apart) continue;
    Put(board, plan, s, tile);
    placed.push_back(s);
  }
}

// Keeps the bubble's colour and changes only its cover; slots without a colour are left alone. On
// a symmetric board the mirror slot takes the whole tile, colour included.
void Cover(Board& board, const LevelPlan& plan, Slot s, CoverType cover) {
  if (auto colour = ColourOf(board.At(s))) Put(board, plan, s, ColourTile(*colour, cover));
}

// A patch of covers grown from a few centres.
void CoverPatches(Board& board, const LevelPlan& plan, int firstRow, int total, CoverType cover, Rng& rng) {
  std::vector<Slot> centres = Candidates(board, plan, firstRow, board.Rows() - 1, 2);
  rng.Shuffle(centres);
  int covered = 0;
  for (Slot c : centres) {
    if (covered >= Pieces(plan, total)) break;
    std::vector<Slot> patch = {c};
    // Only centres are held to firstRow, so a patch can reach above it through a neighbour.
    for (Slot n : board.Neighbours(c)) patch.push_back(n);
    for (Slot s : patch) {
      if (covered >= Pieces(plan, total)) break;
      if (plan.symmetric && !LeftHalf(board, s)) continue;
      // The colour test must come first, since std::get throws if the tile is not a
      // BubbleTileInfo. Skipping covered bubbles keeps overlapping patches from counting one twice
      // or replacing another cover.
      if (auto colour = ColourOf(board.At(s)); colour && std::get<BubbleTileInfo>(*board.At(s)).CoverType == CoverType::None) {
        Cover(board, plan, s, cover);
        ++covered;
      }
    }
  }
}

int Scaled(const Board& board, double perHundred) {
  // With 80 occupied slots and a rate of 6 this gives 4.8, rounded to 5; a tiny board still gets
  // 1.
  return std::max(1, static_cast<int>(std::lround(perHundred * static_cast<double>(board.Occupied().size()) / 100.0)));
}

void PlaceIntroduction(Board& board, const LevelPlan& plan, Kind kind, Rng& rng) {
  const int rows = board.Rows();
  const int lower = rows / 2;
  switch (kind) {
    case Kind::Stone: {
      // A broken line of stones across the lower half: each breaks beside a burst, and all of
      // them drop with the bubbles they hang from.
      // The fullest full row below the top third, above the bottom row (a full row keeps the line
      // symmetric).
      int row = -1;
      int most = -1;
      for (int r = std::max(2, rows / 3); r < rows - 1; ++r) {
        if (!board.IsFull(r)) continue;
        int filled = 0;
        for (int c = 0; c < board.Width(r); ++c) filled += IsColour(board.At({r, c})) ? 1 : 0;
        if (filled > most) {
          most = filled;
          row = r;
        }
      }
      // Without a full row in that range, no stones are placed here.
      if (row < 0) break;
      // Every other slot stays as it was, which leaves bubbles beside the stones to burst: a width
      // of 11 puts stones in columns 0, 2 and so on to 10.
      for (int c = 0; c < board.Width(row); c += 2)
        if (IsColour(board.At({row, c}))) board.At({row, c}) = BlockerTile(BlockerBubbleType::Stone);
      break;
    }
    // On 10 rows this searches rows 5 to 8, and asking for four coloured neighbours gives the
    // booster bubbles to hit.
    case Kind::LineBomb: Scatter(board, plan, Candidates(board, plan, lower, rows - 2, 4), 2, BoosterTile(BoosterBubbleType::HorizontalBomb), rng); break;
    case Kind::Bomb: Scatter(board, plan, Candidates(board, plan, lower, rows - 2, 4), 2, BoosterTile(BoosterBubbleType::Bomb), rng); break;
    case Kind::Sticky: Scatter(board, plan, Candidates(board, plan, lower, rows - 2, 5), 4, BlockerTile(BlockerBubbleType::StickyBubble), rng); break;
    case Kind::Clone: Scatter(board, plan, Candidates(board, plan, lower - 1, rows - 1, 3), 6, BlockerTile(BlockerBubbleType::VoidBubble), rng); break;
    case Kind::Ice: {
      // The whole lowest band iced over: plain to see, and each bubble needs two bursts.
      for (Slot s : board.Occupied())
        if (s.row >= rows - 2) Cover(board, plan, s, CoverType::Ice);
      break;
    }
    case Kind::ColorBomb: Scatter(board, plan, Candidates(board, plan, lower, rows - 2, 4), 2, BoosterTile(BoosterBubbleType::ColorBomb), rng); break;
    case Kind::Iron: Scatter(board, plan, Candidates(board, plan, std::max(3, lower), rows - 1, 3), 4, BlockerTile(BlockerBubbleType::IronBubble), rng); break;
    case Kind::Cloud: CoverPatches(board, plan, lower, 12, CoverType::Cloud, rng); break;
  }
}

// Blocker and cover doses follow board size and difficulty, while booster counts come from a fixed
// range. At difficulty 0.5, stones get 3 + 6 * 0.5 = 6 per hundred occupied slots.
void PlaceRecurring(Board& board, const LevelPlan& plan, Kind kind, Rng& rng) {
  const int rows = board.Rows();
  const double d = plan.difficulty;
  switch (kind) {
    case Kind::Stone: Scatter(board, plan, Candidates(board, plan, 2, rows - 1, 2), Scaled(board, 3 + 6 * d), BlockerTile(BlockerBubbleType::Stone), rng); break;
    case Kind::LineBomb: Scatter(board, plan, Candidates(board, plan, rows / 3, rows - 2, 4), rng.Int(1, 2), BoosterTile(BoosterBubbleType::HorizontalBomb), rng); break;
    // On a symmetric board a draw of 1 or 2 gives one placement, and 3 gives two.
    case Kind::Bomb: Scatter(board, plan, Candidates(board, plan, rows / 3, rows - 2, 4), rng.Int(1, 3), BoosterTile(BoosterBubbleType::Bomb), rng); break;
    case Kind::Sticky: Scatter(board, plan, Candidates(board, plan, 2, rows - 2, 4), Scaled(board, 2 + 3 * d), BlockerTile(BlockerBubbleType::StickyBubble), rng); break;
    case Kind::Clone: Scatter(board, plan, Candidates(board, plan, 2, rows - 1, 3), Scaled(board, 3 + 4 * d), BlockerTile(BlockerBubbleType::VoidBubble), rng); break;
    case Kind::Ice: CoverPatches(board, plan, 1, Scaled(board, 8 + 14 * d), CoverType::Ice, rng); break;
    case Kind::ColorBomb: Scatter(board, plan, Candidates(board, plan, rows / 3, rows - 2, 4), rng.Int(1, 2), BoosterTile(BoosterBubbleType::ColorBomb), rng); break;
    case Kind::Iron: Scatter(board, plan, Candidates(board, plan, std::max(3, rows / 3), rows - 1, 3), Scaled(board, 2 + 4 * d), BlockerTile(BlockerBubbleType::IronBubble), rng); break;
    case Kind::Cloud: CoverPatches(board, plan, 2, Scaled(board, 6 + 10 * d), CoverType::Cloud, rng); break;
  }
}

}  // namespace

void PlaceFeatures(Board& board, const LevelPlan& plan, Rng& rng) {
  for (Kind kind : plan.kinds) {
    if (plan.introduces && *plan.introduces == kind)
      PlaceIntroduction(board, plan, kind, rng);
    else
      PlaceRecurring(board, plan, kind, rng);
  }
}

void TopUpColours(Board& board, const std::vector<ColorBubbleType>& palette, int minimum, Rng& rng) {
  for (size_t i = 0; i < palette.size(); ++i) {
    // One patch may not supply enough, so each round counts afresh. The guard ends rounds that
    // bring no gain, as when the scarce colour is itself the most common one.
    for (int guard = 0; guard < 8; ++guard) {
      const std::vector<int> counts = ColourCounts(board, palette);
      if (counts[i] >= minimum) break;
      const size_t common = static_cast<size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
      std::vector<Slot> slots;
      for (Slot s : board.Occupied())
        if (ColourOf(board.At(s)) == palette[common] && s.row > 0) slots.push_back(s);
      if (slots.empty()) break;
      const Slot centre = rng.Pick(slots);
      std::vector<Slot> patch = {centre};
      for (Slot n : board.Neighbours(centre)) patch.push_back(n);
      int changed = 0;
      for (Slot s : patch) {
        // With a minimum of 4 and 1 bubble present, at most 3 are recoloured, which spares the
        // common colour.
        if (changed >= minimum - counts[i]) break;
        if (ColourOf(board.At(s)) != palette[common]) continue;
        const CoverType cover = std::get<BubbleTileInfo>(*board.At(s)).CoverType;
        board.At(s) = ColourTile(palette[i], cover);
        ++changed;
      }
    }
  }
}

}  // namespace Quorrel::Levelgen
