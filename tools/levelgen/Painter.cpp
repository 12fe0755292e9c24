#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

namespace Quorrel::Levelgen {

namespace {

using Regions = std::vector<std::vector<int>>;  // region per slot, -1 outside the mask

bool InMask(const Mask& mask, Slot s) { return mask[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)]; }
int& RegionAt(Regions& regions, Slot s) { return regions[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)]; }

bool LeftHalf(const Board& board, Slot s) { return board.HalfX(s) <= board.Columns() - 1; }

// Clumps grow from seeds through the outline itself, so every clump is connected.
void GrowClumps(const Board& board, const Mask& mask, const LevelPlan& plan, Rng& rng, Regions& regions) {
  std::vector<Slot> candidates;
  board.ForEach([&](Slot s) {
    if (InMask(mask, s) && (!plan.symmetric || LeftHalf(board, s))) candidates.push_back(s);
  });
  if (candidates.empty()) return;
  rng.Shuffle(candidates);
  const int seeds = std::clamp(static_cast<int>(std::lround(candidates.size() / std::max(2.5, plan.clumpSize))), 1,
                               static_cast<int>(candidates.size()));
  std::deque<Slot> open;
  // Seeds are spread out: each one keeps a distance from those taken before it.
  std::vector<Slot> taken;
  const int spacing = plan.clumpSize >= 6 ? 2 : 1;
  for (Slot s : candidates) {
    if (static_cast<int>(taken.size()) >= seeds) break;
    bool farEnough = true;
    for (Slot t : taken) farEnough = farEnough && board.Distance(s, t) > spacing;
    if (!farEnough) continue;
    taken.push_back(s);
  }
  for (size_t i = 0; i < taken.size(); ++i) {
    RegionAt(regions, taken[i]) = static_cast<int>(i);
    open.push_back(taken[i]);
  }
  while (!open.empty()) {
    const Slot s = open.front();
    open.pop_front();
    std::vector<Slot> around = board.Neighbours(s);
    rng.Shuffle(around);
    for (Slot n : around)
      if (InMask(mask, n) && RegionAt(regions, n) < 0 && (!plan.symmetric || LeftHalf(board, n))) {
        RegionAt(regions, n) = RegionAt(regions, s);
        open.push_back(n);
      }
  }
  // Left-half slots cut off from every seed start a region of their own.
  int next = static_cast<int>(taken.size());
  board.ForEach([&](Slot s) {
    if (InMask(mask, s) && RegionAt(regions, s) < 0 && (!plan.symmetric || LeftHalf(board, s))) RegionAt(regions, s) = next++;
  });
}

int PatternRegion(const Board& board, const LevelPlan& plan, Slot s, int width) {
  const int x = board.HalfX(s);
  const int centre = board.Columns() - 1;
  const int height = std::max(1, width / 2);
  switch (plan.paint) {
    case Paint::Stripes: return (s.row / height) * 16 + x / std::max(2, 2 * width + 2);
    case Paint::Columns: return x / std::max(2, width) + 16 * (s.row / std::max(2, width + 2));
    // x + row is constant along a down-left diagonal; folding x about the centre gives chevrons.
    case Paint::Diagonals: return ((plan.symmetric ? std::abs(x - centre) : x) + s.row) / (2 * width);
    case Paint::Rings: {
      const Slot middle{board.Rows() / 2, board.Width(board.Rows() / 2) / 2};
      return board.Distance(s, middle) / std::max(1, height);
    }
    case Paint::Halves: return (s.row / std::max(2, height + 1)) * 2 + (x <= centre ? 0 : 1);
    case Paint::Clumps: break;
  }
  return 0;
}

}  // namespace

std::vector<ColorBubbleType> ChoosePalette(int count, Rng& rng) {
  // Red, blue, green, yellow, purple, orange and pink read well side by side; black, white and
  // brown join them for the widest palettes.
  std::vector<int> bright = {7, 1, 3, 9, 6, 4, 5};
  std::vector<int> muted = {0, 8, 2};
  rng.Shuffle(bright);
  rng.Shuffle(muted);
  std::vector<int> order = bright;
  // One muted colour in about a third of the palettes for variety.
  if (count >= 4 && rng.Chance(0.35)) order.insert(order.begin() + rng.Int(1, count - 1), muted.front());
  order.insert(order.end(), muted.begin(), muted.end());
  std::vector<ColorBubbleType> palette;
  for (int c : order) {
    const auto colour = static_cast<ColorBubbleType>(c);
    if (std::find(palette.begin(), palette.end(), colour) == palette.end()) palette.push_back(colour);
    if (static_cast<int>(palette.size()) == count) break;
  }
  std::sort(palette.begin(), palette.end());
  return palette;
}

void PaintBoard(Board& board, const Mask& mask, const LevelPlan& planIn, const std::vector<ColorBubbleType>& palette, Rng& rng) {
  // Halves colour the two sides of a symmetric outline apart, so their colours are not mirrored.
  LevelPlan plan = planIn;
  if (plan.paint == Paint::Halves) plan.symmetric = false;
  Regions regions(static_cast<size_t>(board.Rows()));
  for (int r = 0; r < board.Rows(); ++r) regions[static_cast<size_t>(r)].assign(static_cast<size_t>(board.Width(r)), -1);
  const int width = std::max(1, static_cast<int>(std::lround(std::sqrt(plan.clumpSize))));
  if (plan.paint == Paint::Clumps) {
    GrowClumps(board, mask, plan, rng, regions);
  } else {
    board.ForEach([&](Slot s) {
      if (InMask(mask, s) && (!plan.symmetric || LeftHalf(board, s))) RegionAt(regions, s) = PatternRegion(board, plan, s, width);
    });
  }
  if (plan.symmetric)
    board.ForEach([&](Slot s) {
      if (InMask(mask, s) && !LeftHalf(board, s)) RegionAt(regions, s) = RegionAt(regions, board.Mirror(s)) + 100000;
    });

  // Neighbouring regions get different colours; each region takes the least used colour allowed.
  std::map<int, std::set<int>> touching;
  std::map<int, int> sizes;
  board.ForEach([&](Slot s) {
    const int a = RegionAt(regions, s);
    if (a < 0) return;
    ++sizes[a];
    for (Slot n : board.Neighbours(s)) {
      const int b = RegionAt(regions, n);
      if (b >= 0 && b != a) touching[a].insert(b);
    }
  });
  std::vector<int> order;
  for (const auto& [region, size] : sizes)
    if (region < 100000) order.push_back(region);
  rng.Shuffle(order);
  std::map<int, int> colourOf;
  std::vector<int> used(palette.size(), 0);
  // A region's neighbours, with a mirrored region standing for its original.
  auto around = [&](int region) {
    std::set<int> out;
    for (int other : touching[region]) out.insert(other >= 100000 ? other - 100000 : other);
    out.erase(region);
    return out;
  };
  auto colourOfRegion = [&](int region) {
    auto it = colourOf.find(region);
    return it == colourOf.end() ? -1 : it->second;
  };
  // Most constrained region first (DSatur), so few regions are left without a free colour.
  std::vector<bool> done(order.size(), false);
  for (size_t step = 0; step < order.size(); ++step) {
    size_t pick = 0;
    int bestSaturation = -1;
    for (size_t i = 0; i < order.size(); ++i) {
      if (done[i]) continue;
      std::set<int> seen;
      for (int other : around(order[i]))
        if (colourOfRegion(other) >= 0) seen.insert(colourOfRegion(other));
      if (static_cast<int>(seen.size()) > bestSaturation) {
        bestSaturation = static_cast<int>(seen.size());
        pick = i;
      }
    }
    done[pick] = true;
    const int region = order[pick];
    // Each colour costs the size of the group it would join; the free ones cost nothing, and
    // among those the least used colour wins.
    int best = 0;
    long bestCost = -1;
    for (size_t c = 0; c < palette.size(); ++c) {
      long merged = 0;
      for (int other : around(region))
        if (colourOfRegion(other) == static_cast<int>(c)) merged += sizes[other];
      const long cost = merged * 100000 + used[c] * 10 + rng.Int(0, 9);
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        best = static_cast<int>(c);
      }
    }
    colourOf[region] = best;
    used[static_cast<size_t>(best)] += sizes[region];
  }
  board.ForEach([&](Slot s) {
    int region = RegionAt(regions, s);
    if (region < 0) return;
    if (region >= 100000) region -= 100000;
    board.At(s) = ColourTile(palette[static_cast<size_t>(colourOf[region])]);
  });

  // Scattered bubbles make groups smaller and aims harder; a symmetric board scatters in pairs.
  if (plan.scatter > 0) {
    for (Slot s : board.Occupied()) {
      if (plan.symmetric && !LeftHalf(board, s)) continue;
      if (!rng.Chance(plan.scatter)) continue;
      const Tile tile = ColourTile(rng.Pick(palette));
      board.At(s) = tile;
      if (plan.symmetric) board.At(board.Mirror(s)) = tile;
    }
  }
}

std::vector<int> ColourCounts(const Board& board, const std::vector<ColorBubbleType>& palette) {
  std::vector<int> counts(palette.size(), 0);
  for (Slot s : board.Occupied())
    if (auto colour = ColourOf(board.At(s)))
      for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == *colour) ++counts[i];
  return counts;
}

}  // namespace Quorrel::Levelgen
