#pragma once
// LayerCache: keeps what rests on screen (the backdrop, the settled board, the bars, whatever
// lies beneath an opening popup) as pixels in a target texture, so a frame draws only what
// moves. The cache holds the resting commands drawn in order from the clear; the moving ones are
// drawn over it afterwards. That gives the very pixels of a full redraw because a resting
// command is cached only when it touches none of the moving ones drawn before it in the sorted
// list: two commands that share no pixel can be drawn in either order.
//
// Commands rest when the last drawn frame had them too, in the same order, unless they are new
// and lie wholly where things changed a moment ago (so a spinning icon does not have the cache
// drawn again each time one of its pieces comes or goes). The cache is drawn again when one of its
// commands changes or goes, or when more commands have come to rest.
//
// Where the screen keeps its pixels from one frame to the next (the software renderer), only what
// changed is drawn again: the places of the commands that came, went or changed since the last
// drawn frame, grown by every moving command that touches them, are copied from the cache and the
// moving commands there drawn over; `dirtyRects()` says where, so only that is presented.
#include <SDL.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/FrameRecord.h"
#include "platform/sdl/SdlDrawer.h"

namespace Quorrel::Platform {

class LayerCache {
 public:
  // `format`: the screen's pixel format, so the copy is exact. `keepsPixels`: what is drawn on
  // the screen stays there until drawn over (not so for a GPU's back buffers).
  LayerCache(SDL_Renderer* renderer, SdlDrawer& drawer, Uint32 format, bool keepsPixels);
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // Draws the whole frame. `previous` is the last drawn frame; `sameView` says it was drawn
  // with this view and background.
  void Draw(const DrawList& list, const SdlView& view, Color background, const FrameRecord& previous,
            bool sameView);
  // How many times the cache was drawn again.
  uint64_t rebuilds() const { return rebuilds_; }
  size_t cachedCommands() const { return cached_.size(); }
  // The commands of the last frame that were drawn over the cache.
  size_t movingCommands() const { return moving_.size(); }
  // The lowest sorting layer among them (INT_MAX when none moved, or nothing was cached).
  int lowestMovingLayer() const { return lowestMovingLayer_; }
  // The last frame drew the whole screen; otherwise only `dirtyRects()` (screen pixels) changed.
  bool drewWhole() const { return drewWhole_; }
  const std::vector<SDL_Rect>& dirtyRects() const { return dirtyRects_; }

 private:
  struct Box {
    float x0, y0, x1, y1;  // world units
  };
  // Splits the frame into commands that `record` holds, in order and clear of everything moving
  // beneath them, and the rest (`moving_`). Returns how many of the record's commands it found.
  // Against the cache every recorded command must be found in turn; against the last frame
  // (`resting` given, receiving the indices) recorded commands that are gone are skipped, a
  // newcomer lying wholly where things changed lately does not rest, and the commands the last
  // frame did not have go to `changed_`.
  size_t Split(const DrawList& list, const FrameRecord& record, std::vector<uint32_t>* resting);
  Box BoxOf(std::span<const DrawVertex> vertices, const DrawCommand& c) const;
  Box BoxOf(const DrawList& list, const DrawCommand& c) const { return BoxOf(list.vertices(), c); }
  // The screen is cut into cells that remember the frame something last moved in them.
  template <class Fn> void ForCells(const Box& box, Fn&& fn) const;
  bool WhollyWhereThingsChanged(const Box& box) const;
  void MarkChanged(const DrawList& list);
  // Draws only where the frame differs from the last drawn one (the cache serves).
  void DrawChanges(const DrawList& list, const FrameRecord& previous, const SdlView& view);
  bool AnyDirty(const Box& box) const;
  void MarkDirty(const Box& box);
  void CollectDirtyRects();
  bool EnsureTarget(int w, int h);
  void Rebuild(const DrawList& list, const SdlView& view, Color background);

  SDL_Renderer* renderer_;
  SdlDrawer& drawer_;
  Uint32 format_;
  SDL_Texture* target_ = nullptr;
  int w_ = 0, h_ = 0;
  float margin_ = 0;              // world units added around each box for rounding and filtering
  SdlView view_;                  // the frame being drawn
  std::vector<uint64_t> changedAt_;  // per cell: the drawn frame something last changed there
  int cellsX_ = 0, cellsY_ = 0;
  uint64_t frame_ = 0;            // drawn frames
  size_t lastRested_ = 0;         // how many commands rested in the last drawn frame
  int lowestMovingLayer_ = INT_MAX;
  FrameRecord cached_;            // the commands whose pixels the target holds, in drawing order
  std::vector<uint32_t> moving_;  // this frame's commands drawn over the cache
  std::vector<uint32_t> servedMoving_;  // scratch: the moving commands around the cache as it is
  std::vector<uint32_t> resting_;
  std::vector<uint32_t> changed_;
  std::vector<uint8_t> inCache_;  // per command of this frame: the cache holds its pixels
  std::vector<uint16_t> ages_;     // per command of this frame: drawn frames it has stayed the same
  std::vector<uint16_t> lastAges_;  // the same for the last drawn frame's commands
  std::vector<uint8_t> lastMatched_;  // per command of the last drawn frame: this frame has it too
  std::vector<uint8_t> dirty_;     // per cell: drawn again this frame
  std::vector<SDL_Rect> dirtyRects_;
  std::vector<uint32_t> drawnMoving_;  // scratch: the moving commands drawn this frame
  std::vector<uint8_t> movingDrawn_;  // scratch: per moving command, drawn this frame
  bool keepsPixels_;
  bool drewWhole_ = true;
  std::vector<Box> movingBoxes_;
  uint64_t rebuilds_ = 0;
  bool failed_ = false;           // the renderer cannot draw into textures: every frame in full
};

}  // namespace Quorrel::Platform
