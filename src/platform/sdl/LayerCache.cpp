#include "platform/sdl/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/DebugLog.h"

namespace Quorrel::Platform {

namespace {
// Pixels a command may reach past its exact rectangle: snapping to whole pixels and filtering.
constexpr float kMarginPixels = 2.0f;
constexpr int kCellPixels = 32;
// How long (drawn frames) a place where something changed keeps what lies within it uncached.
constexpr uint64_t kSettleFrames = 20;
}  // namespace

LayerCache::LayerCache(SDL_Renderer* renderer, SdlDrawer& drawer, Uint32 format, bool keepsPixels)
    : renderer_(renderer), drawer_(drawer), format_(format), keepsPixels_(keepsPixels) {}

LayerCache::~LayerCache() {
  if (target_) SDL_DestroyTexture(target_);
}

bool LayerCache::EnsureTarget(int w, int h) {
  if (failed_) return false;
  if (target_ && w == w_ && h == h_) return true;
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) {
    Debug::LogWarning(std::string("SDL: no target texture for the layer cache, every frame is drawn in full (") +
                      SDL_GetError() + ")");
    failed_ = true;
    return false;
  }
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  w_ = w;
  h_ = h;
  return true;
}

LayerCache::Box LayerCache::BoxOf(std::span<const DrawVertex> vertices, const DrawCommand& c) const {
  Box b;
  if (c.kind == DrawCommand::Kind::Quad) {
    const float rad = c.rotationDeg * 3.14159265f / 180.0f;
    const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const float hw = std::fabs(c.size.x) / 2, hh = std::fabs(c.size.y) / 2;
    const float ex = hw * cs + hh * sn, ey = hw * sn + hh * cs;
    b = {c.center.x - ex, c.center.y - ey, c.center.x + ex, c.center.y + ey};
  } else {
    b = {1e30f, 1e30f, -1e30f, -1e30f};
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
      const Vector2 p = vertices[c.firstVertex + i].position;
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
  }
  if (c.clip) {
    b = {std::max(b.x0, c.clipRect.x), std::max(b.y0, c.clipRect.y), std::min(b.x1, c.clipRect.x + c.clipRect.width),
         std::min(b.y1, c.clipRect.y + c.clipRect.height)};
  }
  return {b.x0 - margin_, b.y0 - margin_, b.x1 + margin_, b.y1 + margin_};
}

template <class Fn> void LayerCache::ForCells(const Box& box, Fn&& fn) const {
  const float ppu = view_.pixelsPerUnit;
  auto cellX = [&](float x) {
    return static_cast<int>(std::floor(((x - view_.center.x) * ppu + 0.5f * static_cast<float>(view_.width)) / kCellPixels));
  };
  auto cellY = [&](float y) {
    return static_cast<int>(std::floor((0.5f * static_cast<float>(view_.height) - (y - view_.center.y) * ppu) / kCellPixels));
  };
  const int x0 = std::max(0, cellX(box.x0)), x1 = std::min(cellsX_ - 1, cellX(box.x1));
  const int y0 = std::max(0, cellY(box.y1)), y1 = std::min(cellsY_ - 1, cellY(box.y0));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) fn(static_cast<size_t>(y * cellsX_ + x));
}

bool LayerCache::WhollyWhereThingsChanged(const Box& box) const {
  bool all = true;
  ForCells(box, [&](size_t cell) { all = all && changedAt_[cell] != 0 && frame_ - changedAt_[cell] < kSettleFrames; });
  return all;
}

void LayerCache::MarkChanged(const DrawList& list) {
  for (uint32_t i : changed_) ForCells(BoxOf(list, list.commands()[i]), [&](size_t cell) { changedAt_[cell] = frame_; });
}

size_t LayerCache::Split(const DrawList& list, const FrameRecord& record, std::vector<uint32_t>* resting) {
  moving_.clear();
  movingBoxes_.clear();
  const auto& commands = list.commands();
  if (resting) {
    resting->clear();
    changed_.clear();
    ages_.assign(commands.size(), 0);
    lastAges_.resize(record.size(), 0);
    lastMatched_.assign(record.size(), 0);
  }
  size_t next = 0, found = 0;  // the record entry to look for; entries found
  for (size_t i = 0; i < commands.size(); ++i) {
    bool rests = false;
    if (!resting) {
      rests = next < record.size() && record.SameAt(next, list, i);
    } else if (const size_t k = record.Find(list, i, next); k < record.size()) {
      // The same command as the last frame's entry k: matched in order, whether it rests or not.
      next = k + 1;
      rests = true;
      lastMatched_[k] = 1;
      ages_[i] = static_cast<uint16_t>(std::min<int>(lastAges_[k] + 1, UINT16_MAX));
    } else {
      changed_.push_back(static_cast<uint32_t>(i));
    }
    const Box box = BoxOf(list, commands[i]);
    if (rests)
      for (const Box& m : movingBoxes_)
        if (box.x0 < m.x1 && m.x0 < box.x1 && box.y0 < m.y1 && m.y0 < box.y1) {
          rests = false;
          break;
        }
    // What the cache holds, or has stayed the same a while, rests wherever it lies: only a
    // newcomer waits for its place to calm down.
    if (rests && resting && !inCache_[i] && ages_[i] < kSettleFrames && WhollyWhereThingsChanged(box)) rests = false;
    if (rests) {
      ++found;
      if (resting) {
        resting->push_back(static_cast<uint32_t>(i));
      } else {
        ++next;
        inCache_[i] = 1;
      }
    } else {
      moving_.push_back(static_cast<uint32_t>(i));
      movingBoxes_.push_back(box);
    }
  }
  return found;
}

bool LayerCache::AnyDirty(const Box& box) const {
  bool any = false;
  ForCells(box, [&](size_t cell) { any = any || dirty_[cell] != 0; });
  return any;
}

void LayerCache::MarkDirty(const Box& box) {
  ForCells(box, [&](size_t cell) { dirty_[cell] = 1; });
}

void LayerCache::CollectDirtyRects() {
  // Runs of dirty cells along each row; a run just like one ending on the row above extends it.
  dirtyRects_.clear();
  for (int y = 0; y < cellsY_; ++y) {
    const int py = y * kCellPixels, ph = std::min(py + kCellPixels, h_) - py;
    for (int x = 0; x < cellsX_;) {
      if (!dirty_[static_cast<size_t>(y * cellsX_ + x)]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < cellsX_ && dirty_[static_cast<size_t>(y * cellsX_ + end)]) ++end;
      const int px = x * kCellPixels, pw = std::min(end * kCellPixels, w_) - px;
      auto above = std::find_if(dirtyRects_.begin(), dirtyRects_.end(),
                                [&](const SDL_Rect& r) { return r.x == px && r.w == pw && r.y + r.h == py; });
      if (above != dirtyRects_.end())
        above->h += ph;
      else
        dirtyRects_.push_back({px, py, pw, ph});
      x = end;
    }
  }
}

void LayerCache::DrawChanges(const DrawList& list, const FrameRecord& previous, const SdlView& view) {
  // Pixels can differ only where a command came, went or changed; every moving command that
  // touches such a place is drawn again whole, so its place is drawn again too.
  std::fill(dirty_.begin(), dirty_.end(), 0);
  for (uint32_t i : changed_) MarkDirty(BoxOf(list, list.commands()[i]));
  for (size_t k = 0; k < previous.size(); ++k)
    if (!lastMatched_[k]) MarkDirty(BoxOf(previous.vertices(), previous.CommandAt(k)));
  std::vector<uint8_t>& drawn = movingDrawn_;
  drawn.assign(moving_.size(), 0);
  movingBoxes_.clear();
  for (uint32_t i : moving_) movingBoxes_.push_back(BoxOf(list, list.commands()[i]));
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t m = 0; m < moving_.size(); ++m) {
      if (drawn[m] || !AnyDirty(movingBoxes_[m])) continue;
      MarkDirty(movingBoxes_[m]);
      drawn[m] = 1;
      grew = true;
    }
  }
  drawnMoving_.clear();
  for (size_t m = 0; m < moving_.size(); ++m)
    if (drawn[m]) drawnMoving_.push_back(moving_[m]);
  CollectDirtyRects();
  for (const SDL_Rect& r : dirtyRects_) SDL_RenderCopy(renderer_, target_, &r, &r);
  drawer_.Draw(list, view, drawnMoving_);
}

void LayerCache::Rebuild(const DrawList& list, const SdlView& view, Color background) {
  cached_.Clear();
  if (!EnsureTarget(view.width, view.height) || SDL_SetRenderTarget(renderer_, target_) != 0) return;
  drawer_.Clear(background);
  drawer_.Draw(list, view, resting_);
  SDL_SetRenderTarget(renderer_, nullptr);
  cached_.Capture(list, resting_);
  rebuilds_ += 1;
}

void LayerCache::Draw(const DrawList& list, const SdlView& view, Color background, const FrameRecord& previous,
                      bool sameView) {
  margin_ = kMarginPixels / std::max(view.pixelsPerUnit, 1e-6f);
  view_ = view;
  frame_ += 1;
  if (!sameView || w_ != view.width || h_ != view.height) {
    cached_.Clear();
    cellsX_ = (view.width + kCellPixels - 1) / kCellPixels;
    cellsY_ = (view.height + kCellPixels - 1) / kCellPixels;
    changedAt_.assign(static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsY_), 0);
    dirty_.assign(changedAt_.size(), 0);
  }
  // The cache serves while every command it holds is still there, in order, clear of what moves.
  inCache_.assign(list.commands().size(), 0);
  bool valid = !cached_.empty() && Split(list, cached_, nullptr) == cached_.size();
  if (!valid) std::fill(inCache_.begin(), inCache_.end(), 0);
  servedMoving_.swap(moving_);
  // What came to rest since the last drawn frame; worth drawing into the cache when it is more.
  const bool compared = sameView && !failed_;
  const size_t rested = compared ? Split(list, previous, &resting_) : 0;
  if (!compared) ages_.assign(list.commands().size(), 0);
  if (compared) MarkChanged(list);
  // Only once what rests has stopped growing: while things come to rest one after another the
  // cache is drawn again once, not on every frame.
  const bool settled = rested == lastRested_;
  lastRested_ = rested;
  if (rested > 0 && settled && (!valid || rested > cached_.size())) {
    Rebuild(list, view, background);
    valid = !cached_.empty();
  } else if (valid) {
    moving_.swap(servedMoving_);
  }
  lowestMovingLayer_ = INT_MAX;
  drewWhole_ = true;
  dirtyRects_.clear();
  if (!valid) {
    cached_.Clear();
    moving_.clear();
    drawer_.Clear(background);
    drawer_.Draw(list, view);
  } else {
    for (uint32_t i : moving_) lowestMovingLayer_ = std::min(lowestMovingLayer_, list.commands()[i].sortingLayer);
    if (compared && keepsPixels_) {
      drewWhole_ = false;
      DrawChanges(list, previous, view);
    } else {
      SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
      drawer_.Draw(list, view, moving_);
    }
  }
  // The ages go with this frame's commands, which the next frame is compared against.
  lastAges_.swap(ages_);
}

}  // namespace Quorrel::Platform
