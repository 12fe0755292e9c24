#pragma once
// DrawList: what one frame draws, in world coordinates of the main camera. Renderers append
// commands during the render phase; the back end sorts them by (sorting layer, sorting order,
// submission sequence) and draws quads with SDL_RenderCopyEx and geometry with
// SDL_RenderGeometry. The null back end never fills one.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace Quorrel::Platform {

class Texture;

// Sorting layers, back to front. Within a layer, higher sortingOrder draws later.
namespace SortingLayer {
inline constexpr int Background = 0;
inline constexpr int Default = 10;
inline constexpr int Board = 20;
inline constexpr int Effects = 30;
inline constexpr int UI = 40;
inline constexpr int Popup = 50;
inline constexpr int Overlay = 60;
}  // namespace SortingLayer

struct DrawVertex {
  Vector2 position;  // world
  Color color;
  Vector2 uv;        // 0..1 of the texture
};

struct DrawCommand {
  enum class Kind : uint8_t { Quad, Geometry };
  Kind kind = Kind::Quad;
  int sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;
  uint32_t sequence = 0;           // submission order; set by DrawList
  const Texture* texture = nullptr;  // null draws untextured (white) pixels
  Color color;                     // multiplies the texture (quads; geometry uses vertex colours)
  // Quad: an axis-aligned rectangle of `size` around `center`, rotated by rotationDeg (CCW).
  Vector2 center;
  Vector2 size;
  float rotationDeg = 0;
  Rect uv{0, 0, 1, 1};             // 0..1 of the texture, origin top-left, y down
  bool flipX = false, flipY = false;
  // Geometry: ranges in the list's vertex and index arrays.
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  // Clip: only pixels inside this world rectangle are drawn (scroll views).
  bool clip = false;
  Rect clipRect;
  bool additive = false;           // particles and glows
};

class DrawList {
 public:
  void Clear();
  DrawCommand& AddQuad(const DrawCommand& quad);
  // Triangles; indices are relative to `vertices`.
  DrawCommand& AddGeometry(const Texture* texture, std::span<const DrawVertex> vertices,
                           std::span<const int> indices, int sortingLayer, int sortingOrder);
  // Stable order by (layer, order, sequence).
  void Sort();

  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  // Clip applied to every command added while it is set (nested clips intersect).
  void PushClip(Rect worldRect);
  void PopClip();

 private:
  std::vector<DrawCommand> commands_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  uint32_t sequence_ = 0;
};

}  // namespace Quorrel::Platform
