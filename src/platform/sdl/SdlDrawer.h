#pragma once
// SdlDrawer: paints a sorted DrawList with an SDL_Renderer. World points map to pixels through
// the view (pixels per world unit, screen y down); quads are textured rectangles
// (SDL_RenderCopyExF, linear filtering), geometry goes through SDL_RenderGeometry. Textures are
// uploaded on first use and re-uploaded when their version changes; the drawer frees its
// uploads before the renderer goes.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureTurner.h"
#include "platform/render/Texture.h"

namespace Quorrel::Platform {

struct SdlView {
  Vector2 center;            // world point at the middle of the screen
  float pixelsPerUnit = 1;   // screen height / (2 × orthographic size)
  int width = 1, height = 1;  // pixels
  bool operator==(const SdlView&) const = default;
};

class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  void Clear(Color color);
  // Draws the commands [begin, end) of the sorted list.
  void Draw(const DrawList& list, const SdlView& view, size_t begin = 0, size_t end = SIZE_MAX);
  // Draws these commands of the list, in this order.
  void Draw(const DrawList& list, const SdlView& view, std::span<const uint32_t> indices);
  // Screen pixels per picture pixel the art is painted for (window width / the width the art
  // was made for), at most 1; pictures from files are uploaded at this scale or more.
  void SetArtScale(float scale);
  float artScale() const { return artScale_; }
  size_t uploadedCount() const { return uploads_.size(); }
  // SDL's software renderer: it draws into memory that keeps its pixels (a window's
  // framebuffer, an offscreen surface), unlike a GPU's back buffers.
  bool software() const { return software_; }
  // Uploaded pixels of `texture` per pixel of its own (1 when not uploaded shrunk).
  float UploadScaleOf(const Texture& texture) const;

 private:
  struct Upload_ {
    SDL_Texture* texture = nullptr;
    SdlDrawer* owner = nullptr;
    Texture* source = nullptr;
    uint64_t version = 0;
    float scale = 1;      // uploaded pixels per texture pixel
    int w = 0, h = 0;     // uploaded size
    bool opaque = false;  // every pixel has full alpha
    TextureTurner::Source turnable;  // the uploaded pixels, once the picture is drawn turned
    bool turnRefused = false;        // the turner could not take them
  };
  // The renderer's copy of `texture`, uploaded at `scale` or more (file pictures only) when
  // needed; null when SDL refuses it.
  // `exactW` × `exactH`: the pixels an unturned quad showing the whole picture covers.
  Upload_* Upload(const Texture& texture, float scale, int exactW = 0, int exactH = 0);
  static void Release(void* handle);
  void FreeUploads();
  SDL_FPoint ToScreen(Vector2 world, const SdlView& view) const;
  void ApplyClip(const DrawCommand& c, const SdlView& view);
  void DrawOne(const DrawList& list, const DrawCommand& c, const SdlView& view);
  void DrawGeometry(const DrawList& list, const DrawCommand& c, const SdlView& view, SDL_BlendMode blend);
  // The software renderer turns through the turner; false leaves the quad to SDL.
  bool DrawTurned(Upload_& up, const Texture& texture, const TextureTurner::Quad& quad, SDL_Color mod,
                  SDL_BlendMode blend, const SdlView& view);
  void EndDraw();

  SDL_Renderer* renderer_;
  std::shared_ptr<Texture> white_;
  std::unordered_set<Upload_*> uploads_;
  std::vector<SDL_Vertex> scratch_;
  bool clipping_ = false;
  SDL_Rect clip_{};
  float artScale_ = 1;
  bool reportedUploadFailure_ = false;
  // Stretched copies of upload pieces at the size they are drawn (software renderer), so a
  // scaled picture costs a blend, not a stretch through a temporary surface at every draw.
  struct StretchKey {
    const Upload_* upload;
    int x, y, w, h, toW, toH;
    bool operator==(const StretchKey&) const = default;
  };
  struct StretchKeyHash {
    size_t operator()(const StretchKey& k) const {
      size_t h = std::hash<const void*>()(k.upload);
      for (int v : {k.x, k.y, k.w, k.h, k.toW, k.toH}) h = h * 1000003u ^ static_cast<size_t>(v);
      return h;
    }
  };
  struct Stretch {
    SDL_Texture* texture;
    size_t bytes;
    uint64_t used;  // stretchClock_ at the last draw
  };
  static constexpr size_t kStretchBudget = 12u << 20;
  SDL_Texture* Stretched(Upload_& up, const SDL_Rect& src, int w, int h);
  void DropStretch(std::unordered_map<StretchKey, Stretch, StretchKeyHash>::iterator it);
  void DropStretchesOf(const Upload_* up);
  std::unordered_map<StretchKey, Stretch, StretchKeyHash> stretches_;
  size_t stretchBytes_ = 0;
  uint64_t stretchClock_ = 0;

  bool software_ = false;             // SDL's software renderer
  SDL_Texture* turned_ = nullptr;     // the last turned quad's pixels
  int turnedW_ = 0, turnedH_ = 0;
  std::vector<uint32_t> turnedPixels_;
};

}  // namespace Quorrel::Platform
