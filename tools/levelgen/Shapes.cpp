#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Quorrel::Levelgen {

namespace {

constexpr double RowPitch = 0.865;

// A slot's centre in bubble widths: x from the centre line, y down from the top row.
struct Point {
  double x;
  double y;
};

Point Centre(const Board& board, Slot s) {
  return {s.col + (board.IsFull(s.row) ? 0.0 : 0.5) - (board.Columns() - 1) / 2.0, s.row * RowPitch};
}

// Pictures are drawn in square frames; a tall board repeats its picture down the board.
// Each frame spans the board's width and its share of the height, so a picture fills its board.
struct Frame {
  double cy;
  double halfWidth;
  double halfHeight;
};

Frame FrameOf(const Board& board, double y) {
  const double height = (board.Rows() - 1) * RowPitch;
  const int frames = std::max(1, static_cast<int>(std::lround(height / 9.0)));
  const double frameHeight = height / frames;
  const int index = std::clamp(static_cast<int>(y / frameHeight), 0, frames - 1);
  return {frameHeight * (index + 0.5), (board.Columns() - 1) / 2.0 + 0.4, frameHeight / 2.0 + 0.45};
}

bool Inside(const Board& board, Shape shape, Slot s, double phase) {
  const Point p = Centre(board, s);
  const double height = (board.Rows() - 1) * RowPitch;
  const double half = (board.Columns() - 1) / 2.0;
  const Frame f = FrameOf(board, p.y);
  const double fx = p.x / f.halfWidth;
  const double fy = (p.y - f.cy) / f.halfHeight;  // down is positive
  switch (shape) {
    case Shape::Block: return true;
    case Shape::HangingTriangle: return std::abs(p.x) <= (half + 0.6) * (1.0 - 0.85 * p.y / std::max(1.0, height));
    case Shape::Diamond: return std::abs(fx) + std::abs(fy) <= 1.05;
    case Shape::Heart: {
      const double x = fx * 1.25;
      const double y = -fy * 1.25 + 0.25;
      const double a = x * x + y * y - 1.0;
      return a * a * a - x * x * y * y * y <= 0.0;
    }
    case Shape::Ring: {
      const double r = std::hypot(fx, fy);
      return r <= 1.05 && r >= 0.45;
    }
    case Shape::Arch: return p.y < 2.2 || std::abs(p.x) > 2.4;
    case Shape::Chandeliers: {
      if (s.row <= 1) return true;
      const double blobY = std::max(3.0, height * 0.68);
      const double blobR = std::clamp(height * 0.28, 1.6, 2.6);
      for (double cx : {-3.4, 0.0, 3.4}) {
        if (std::abs(p.x - cx) < 0.3 && p.y < blobY) return true;
        if (std::hypot(p.x - cx, p.y - blobY) <= blobR) return true;
      }
      return false;
    }
    case Shape::Waves: return p.y <= height * (0.62 + 0.28 * std::sin(p.x * 0.85 + phase)) + 0.5;
    case Shape::Curtains: {
      if (s.row <= 1) return true;
      const int band = static_cast<int>(std::floor((p.x + half + 0.5) / 2.0));
      return band % 2 == 0;
    }
    case Shape::Chevron: {
      // Two arms from the top corners meeting low in the middle, about three bubbles thick.
      const double arm = (half + 0.5) * (1.0 - p.y / std::max(1.0, height));
      return s.row <= 1 || std::abs(std::abs(p.x) - arm) <= 1.4;
    }
    case Shape::Cross: return std::abs(fx) < 0.35 || std::abs(fy) < 0.3;
    case Shape::Honeycomb: return !(s.row % 3 == 2 && (board.HalfX(s) / 2 + s.row) % 3 == 1);
    case Shape::Hourglass: return std::abs(fx) <= 0.25 + 0.8 * std::abs(fy);
    case Shape::Face: {
      const double r = std::hypot(fx, fy);
      if (r > 1.05) return false;
      const bool eye = std::hypot(std::abs(fx) - 0.4, fy + 0.3) < 0.16;
      const bool mouth = fy > 0.2 && fy < 0.45 && std::abs(fx) < 0.5 && std::hypot(fx, fy + 0.1) > 0.35;
      return !eye && !mouth;
    }
    case Shape::Ladder: {
      const bool rail = std::abs(std::abs(p.x) - 3.5) < 1.1;
      const bool rung = s.row % 4 == 0;
      return rail || rung;
    }
    case Shape::Cup: return p.y < 1.7 || std::abs(p.x) > 3.6 || p.y > height - 1.8;
  }
  return true;
}

std::vector<std::vector<bool>> Reached(const Board& board, const Mask& mask) {
  std::vector<std::vector<bool>> seen(mask.size());
  for (size_t r = 0; r < mask.size(); ++r) seen[r].assign(mask[r].size(), false);
  std::deque<Slot> open;
  for (int c = 0; c < board.Width(0); ++c)
    if (mask[0][static_cast<size_t>(c)]) {
      seen[0][static_cast<size_t>(c)] = true;
      open.push_back({0, c});
    }
  while (!open.empty()) {
    const Slot s = open.front();
    open.pop_front();
    for (Slot n : board.Neighbours(s)) {
      auto mark = seen[static_cast<size_t>(n.row)][static_cast<size_t>(n.col)];
      if (mask[static_cast<size_t>(n.row)][static_cast<size_t>(n.col)] && !mark) {
        mark = true;
        open.push_back(n);
      }
    }
  }
  return seen;
}

}  // namespace

int MaskCount(const Mask& mask) {
  int count = 0;
  for (const auto& row : mask) count += static_cast<int>(std::count(row.begin(), row.end(), true));
  return count;
}

void MirrorMask(const Board& board, Mask& mask) {
  board.ForEach([&](Slot s) {
    const Slot m = board.Mirror(s);
    if (mask[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)]) mask[static_cast<size_t>(m.row)][static_cast<size_t>(m.col)] = true;
  });
}

void AnchorToTop(const Board& board, Mask& mask) {
  for (;;) {
    const auto seen = Reached(board, mask);
    // The topmost slot left hanging, leftmost first, grows a stem straight up.
    std::optional<Slot> loose;
    board.ForEach([&](Slot s) {
      if (!loose && mask[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)] && !seen[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)])
        loose = s;
    });
    if (!loose) return;
    const int x = board.HalfX(*loose);
    Slot at = *loose;
    while (at.row > 0) {
      Slot up{-1, -1};
      for (Slot n : board.Neighbours(at))
        if (n.row == at.row - 1 && (up.row < 0 || std::abs(board.HalfX(n) - x) < std::abs(board.HalfX(up) - x))) up = n;
      at = up;
      const bool cell = mask[static_cast<size_t>(at.row)][static_cast<size_t>(at.col)];
      if (cell && seen[static_cast<size_t>(at.row)][static_cast<size_t>(at.col)]) break;
      mask[static_cast<size_t>(at.row)][static_cast<size_t>(at.col)] = true;
    }
  }
}

Mask ShapeMask(const Board& board, Shape shape, bool symmetric, Rng& rng) {
  Mask mask(static_cast<size_t>(board.Rows()));
  const double phase = rng.Real() * 6.283;
  for (int r = 0; r < board.Rows(); ++r) {
    mask[static_cast<size_t>(r)].assign(static_cast<size_t>(board.Width(r)), false);
    for (int c = 0; c < board.Width(r); ++c) mask[static_cast<size_t>(r)][static_cast<size_t>(c)] = Inside(board, shape, {r, c}, phase);
  }
  if (symmetric) MirrorMask(board, mask);
  AnchorToTop(board, mask);
  if (symmetric) MirrorMask(board, mask);
  return mask;
}

}  // namespace Quorrel::Levelgen
