/*
 * Builds up a frame's commands: each add takes the next sequence number and the clip on top of the
 * stack at that moment. Geometry is copied into shared arrays, so callers may reuse their buffers
 * at once. Sort then fixes the drawing order, and Clear empties everything, open clips included,
 * and restarts the numbering.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace Quorrel::Platform {

void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  sequence_ = 0;
}

namespace {
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a zero size, not a negative one: spans 0..2 and 5..7 give 2 -
  // 5 = -3, held at 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

DrawCommand& DrawList::AddQuad(const DrawCommand& quad) {
  DrawCommand& c = commands_.emplace_back(quad);
  c.kind = DrawCommand::Kind::Quad;
  c.sequence = sequence_++;
  if (!clips_.empty()) {
    c.clip = true;
    c.clipRect = clips_.back();
  }
  // The reference holds only until the next command is added, as the vector may then move its
  // storage.
  return c;
}

DrawCommand& DrawList::AddGeometry(const Texture* texture, std::span<const DrawVertex> vertices,
                                   std::span<const int> indices, int sortingLayer, int sortingOrder) {
  DrawCommand& c = commands_.emplace_back();
  c.kind = DrawCommand::Kind::Geometry;
  c.texture = texture;
  c.sortingLayer = sortingLayer;
  c.sortingOrder = sortingOrder;
  c.sequence = sequence_++;
  // Both starts are read before the inserts below, while the array sizes still mark the end of
  // earlier geometry.
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertices.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  if (!clips_.empty()) {
    c.clip = true;
    c.clipRect = clips_.back();
  }
  return c;
}

void DrawList::Sort() {
  std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // std::sort may reorder ties, so the sequence is what keeps equal commands in submission
    // order.
    return a.sequence < b.sequence;
  });
}

void DrawList::PushClip(Rect worldRect) {
  clips_.push_back(clips_.empty() ? worldRect : Intersect(clips_.back(), worldRect));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace Quorrel::Platform
