/*
 * Turns a list of points into draw commands, once for each texture layer of the material. Draw
 * first offers a textured line of even width and colour to EmitQuads, which lays one turned quad
 * per segment over a strip of repeated texture copies. When that declines, or the line does not
 * qualify, BuildStrip makes triangles in scratch buffers and the draw list copies them. Both paths
 * start from WorldPoints, which removes repeated points so that each segment has a direction, and
 * both measure texture position by the length travelled along the line.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>

#include "platform/core/Transform.h"

namespace Quorrel::Platform {

namespace {
// Beyond this many pieces a strip stops cutting at texture repeats (a pathological tiling).
constexpr int kMaxPieces = 8192;
// Quads sample a strip of this many copies at most; longer repeats draw as a triangle strip.
constexpr int kMaxRepeats = 64;

// A quarter turn counter-clockwise: the left-hand side when looking along d, with y up.
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Cuts the texture span u0 → u1 at every whole number; `piece(from, to, k)` gets each part and
// the repeat k it samples (its coordinates are from − k .. to − k, within 0..1). `budget` caps
// the cuts: once spent, a span is passed whole and clamped.
template <class Fn>
void SplitRepeats(float u0, float u1, int& budget, Fn&& piece) {
  float lo = std::min(u0, u1), hi = std::max(u0, u1);
  // A span too short to cut, or one that needs more cuts than the budget has left, goes out in one
  // piece with the last argument true, which tells the caller to use the segment's own ends.
  if (hi - lo < 1e-7f || budget <= 0 || std::floor(hi) - std::floor(lo) > static_cast<float>(budget)) {
    float k = std::floor(0.5f * (u0 + u1));
    piece(u0, u1, k, true);
    --budget;
    return;
  }
  const bool up = u1 >= u0;
  float from = u0;
  while (true) {
    // Steps to the next whole number strictly past `from`, in either direction. A span 0.5 to 2.25
    // gives 0.5..1, 1..2 and 2..2.25 with repeats 0, 1 and 2; run backwards, it gives the same
    // parts from 2.25 down.
    float next = up ? std::floor(from) + 1 : std::ceil(from) - 1;
    bool last = up ? next >= u1 : next <= u1;
    float to = last ? u1 : next;
    // The repeat is taken from the middle of the part because its ends may be whole numbers: the
    // end of 0.5..1 would floor to 1, while the middle, 0.75, gives the right repeat, 0.
    piece(from, to, std::floor(0.5f * (from + to)), false);
    --budget;
    if (last) return;
    from = to;
  }
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
  count = std::max(0, count);
  Vector3 fill = positions_.empty() ? Vector3{} : positions_.back();
  positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

// Drops z and applies the transform when the points are local. The result can be shorter than
// positionCount(), so callers must test its size and not the stored count.
std::vector<Vector2> LineRenderer::WorldPoints() const {
  std::vector<Vector2> out;
  out.reserve(positions_.size());
  const Matrix2D* m = useWorldSpace ? nullptr : &transform().LocalToWorld();
  for (const Vector3& p : positions_) {
    Vector2 w = m ? m->MultiplyPoint({p.x, p.y}) : Vector2{p.x, p.y};
    // Compares with the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has moved far enough. The limit is squared: 1e-12 stands for a
    // distance of 1e-6.
    if (!out.empty() && (w - out.back()).SqrMagnitude() < 1e-12f) continue;  // a repeated point has no direction
    out.push_back(w);
  }
  return out;
}

Rect LineRenderer::WorldBounds() const {
  std::vector<Vector2> pts = WorldPoints();
  if (pts.empty()) return {};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (Vector2 p : pts) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  float pad = std::max(std::fabs(startWidth), std::fabs(endWidth));  // miters reach past half a width
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void LineRenderer::BuildStrip(Vector2 textureOffset, Vector2 textureScale, bool textured,
                              std::vector<DrawVertex>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  std::vector<Vector2> pts = WorldPoints();
  const size_t n = pts.size();
  if (n < 2) return;

  std::vector<float> along(n, 0.0f);
  // Running length up to each point. Dividing by the total gives the 0..1 position that drives
  // width and colour, so uneven point spacing does not distort the blend.
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
  const float total = along[n - 1];
  if (total <= 0) return;

  struct Edge {
    Vector2 left, right;
    Color color;
    float u;
  };
  const Color tint = material ? material->color : Color::White();
  std::vector<Edge> edges(n);
  for (size_t i = 0; i < n; ++i) {
    float t = along[i] / total;
    float half = 0.5f * Mathf::LerpUnclamped(startWidth, endWidth, t);
    Vector2 offset;
    if (i == 0 || i == n - 1) {
      Vector2 d = i == 0 ? (pts[1] - pts[0]).Normalized() : (pts[n - 1] - pts[n - 2]).Normalized();
      offset = Perp(d) * half;
    } else {
      Vector2 d0 = (pts[i] - pts[i - 1]).Normalized(), d1 = (pts[i + 1] - pts[i]).Normalized();
      Vector2 tangent = (d0 + d1).Normalized();
      if (tangent.SqrMagnitude() < 1e-6f) tangent = d0;  // the line doubles back
      Vector2 miter = Perp(tangent);
      // The miter keeps both segments' edges at half a width; very sharp corners are capped.
      float cosine = std::max(Vector2::Dot(miter, Perp(d0)), 0.25f);
      // At a right-angle bend with width 0.1 the cosine is about 0.707, so the offset is 0.05 /
      // 0.707, about 0.071. The floor of 0.25 limits the offset to four times the half width, here
      // 0.2.
      offset = miter * (half / cosine);
    }
    // In Tile mode u counts world units, in Stretch mode it runs 0..1 over the line. Only the x
    // parts of the scale and offset apply; across the line the texture always spans 0..1.
    float u = textureMode == TextureMode::Tile ? along[i] : t;
    edges[i] = {pts[i] + offset, pts[i] - offset, Multiply(Color::Lerp(startColor, endColor, t), tint),
                u * textureScale.x + textureOffset.x};
  }

  // One budget serves all segments, so it limits the line as a whole. Segments reached after it is
  // spent still draw, each as a single uncut piece.
  int budget = kMaxPieces;
  auto emit = [&](const Edge& a, const Edge& b, float ua, float ub) {
    // Read before the four vertices are added, so the indices point at this piece. Pieces share no
    // vertices: at a cut the same place needs u = 1 for one piece and u = 0 for the next.
    int base = static_cast<int>(vertices.size());
    vertices.push_back({a.left, a.color, {ua, 0}});
    vertices.push_back({a.right, a.color, {ua, 1}});
    vertices.push_back({b.left, b.color, {ub, 0}});
    vertices.push_back({b.right, b.color, {ub, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  };
  auto lerpEdge = [](const Edge& a, const Edge& b, float s) {
    return Edge{Vector2::Lerp(a.left, b.left, s), Vector2::Lerp(a.right, b.right, s), Color::Lerp(a.color, b.color, s),
                Mathf::LerpUnclamped(a.u, b.u, s)};
  };

  for (size_t i = 0; i + 1 < n; ++i) {
    const Edge& a = edges[i];
    const Edge& b = edges[i + 1];
    if (!textured) {
      emit(a, b, 0, 1);
      continue;
    }
    const float span = b.u - a.u;
    SplitRepeats(a.u, b.u, budget, [&](float from, float to, float k, bool whole) {
      // Turns a texture coordinate back into a fraction of the segment. For a segment from u 0.5
      // to 2.25, the cut at 1 lies at 0.5 / 1.75, about 0.29 of the way. A zero span would divide
      // by zero, so it keeps the ends as they are.
      Edge ea = whole || span == 0 ? a : lerpEdge(a, b, (from - a.u) / span);
      Edge eb = whole || span == 0 ? b : lerpEdge(a, b, (to - a.u) / span);
      // The clamp absorbs rounding at the cuts. For an uncut span that covers several repeats it
      // holds the coordinates at the texture's edges.
      emit(ea, eb, std::clamp(from - k, 0.0f, 1.0f), std::clamp(to - k, 0.0f, 1.0f));
    });
  }
}

std::shared_ptr<Texture> LineRenderer::Repeated(const std::shared_ptr<Texture>& source, int copies) {
  // The address alone does not identify the source, since a new texture can reuse a freed one's
  // address; the weak pointer shows whether the old one is gone. A strip with more copies than
  // asked for will do, and a changed version forces a rebuild.
  for (const Tiled& t : tiled_)
    if (t.key == source.get() && !t.source.expired() && t.copies >= copies && t.version == source->version)
      return t.texture;
  // Drops strips whose source is gone and the one for this source that was too short or out of
  // date, so each source keeps at most one.
  tiled_.erase(std::remove_if(tiled_.begin(), tiled_.end(),
                              [&](const Tiled& t) { return t.source.expired() || t.key == source.get(); }),
               tiled_.end());
  SDL_Surface* src = source->surface();
  if (!src) return nullptr;
  // Room to grow: a line that lengthens a little does not rebuild the strip every frame.
  int n = 1;
  while (n < copies) n *= 2;
  // The count is rounded up to a power of two: 5 copies asked for make a strip of 8. Rows are
  // copied below as raw four-byte pixels with no conversion, so the source surface must have this
  // same layout.
  SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, src->w * n, src->h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!strip) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    // Rows may be padded, so each surface advances by its own pitch while only the visible pixels
    // are copied.
    const auto* from = static_cast<const uint8_t*>(src->pixels) + y * src->pitch;
    auto* to = static_cast<uint8_t*>(strip->pixels) + y * strip->pitch;
    for (int i = 0; i < n; ++i) std::memcpy(to + i * src->w * 4, from, static_cast<size_t>(src->w) * 4);
  }
  auto texture = Texture::FromSurface(strip, source->name() + " x" + std::to_string(n));
  texture->linearFilter = source->linearFilter;
  tiled_.push_back({source, source.get(), n, source->version, texture});
  return texture;
}

// True means the layer is dealt with, also when there is nothing to draw. Each false return comes
// before the first AddQuad, so the caller can fall back to a strip without drawing part of the
// line twice.
bool LineRenderer::EmitQuads(DrawList& list, const std::shared_ptr<Texture>& texture, Vector2 textureOffset,
                             Vector2 textureScale, bool additive) {
  std::vector<Vector2> pts = WorldPoints();
  const size_t n = pts.size();
  if (n < 2) return true;
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
  const float total = along[n - 1];
  if (total <= 0) return true;
  // Short segments (a circle of many points) would be slivers: those lines draw as a strip.
  for (size_t i = 1; i < n; ++i)
    if (along[i] - along[i - 1] < startWidth) return false;

  struct Piece {
    Vector2 a, b;
    float lo, width;  // texture span, measured from its first whole repeat
    int first, copies;
    bool reversed;
  };
  std::vector<Piece> pieces;
  int most = 1;
  for (size_t i = 0; i + 1 < n; ++i) {
    float ta = textureMode == TextureMode::Tile ? along[i] : along[i] / total;
    float tb = textureMode == TextureMode::Tile ? along[i + 1] : along[i + 1] / total;
    float u0 = ta * textureScale.x + textureOffset.x, u1 = tb * textureScale.x + textureOffset.x;
    float lo = std::min(u0, u1), hi = std::max(u0, u1);
    int first = static_cast<int>(std::floor(lo));
    // For u from 2.25 to 4.5, first is 2 and copies is 5 - 2 = 3, and the piece starts at 0.25
    // with width 2.25. A zero-width span on a whole number would give 0 copies, hence the minimum
    // of 1.
    int copies = std::max(1, static_cast<int>(std::ceil(hi)) - first);
    if (copies > kMaxRepeats) return false;
    most = std::max(most, copies);
    pieces.push_back({pts[i], pts[i + 1], lo - static_cast<float>(first), hi - lo, first, copies, u1 < u0});
  }
  // One strip, sized for the segment that needs most copies, serves all pieces.
  std::shared_ptr<Texture> strip = most > 1 ? Repeated(texture, most) : texture;
  if (!strip) return false;
  // Measured from the widths because the strip may hold more copies than asked for. Three copies
  // get a strip of 4, so the piece at 0.25 with width 2.25 has uv x 0.0625 and width 0.5625.
  const float stripRepeats = static_cast<float>(strip->width()) / static_cast<float>(std::max(1, texture->width()));
  const Color color = Multiply(startColor, material ? material->color : Color::White());
  for (const Piece& p : pieces) {
    DrawCommand q;
    q.sortingLayer = sortingLayer;
    q.sortingOrder = sortingOrder;
    // The command holds a bare pointer. A repeated strip stays alive through its entry in tiled_.
    q.texture = strip.get();
    q.color = color;
    q.center = (p.a + p.b) * 0.5f;
    q.size = {Vector2::Distance(p.a, p.b), startWidth};
    q.rotationDeg = (p.b - p.a).AngleDeg();
    q.uv = {p.lo / stripRepeats, 0, p.width / stripRepeats, 1};
    // The uv rectangle always runs forwards, so a texture coordinate that falls along the segment
    // is shown by mirroring the quad.
    q.flipX = p.reversed;
    q.additive = additive;
    list.AddQuad(q);
  }
  return true;
}

void LineRenderer::Draw(DrawList& list) {
  if (positions_.size() < 2) return;
  const bool additive = material && material->additive();
  // A textured line of even width and colour draws as turned quads, which the software renderer
  // filters smoothly; anything else is a strip of triangles.
  const bool asQuads = startWidth == endWidth && startColor == endColor && startWidth > 0;
  auto layer = [&](const std::shared_ptr<Texture>& texture, Vector2 offset, Vector2 scale) {
    if (texture && asQuads && EmitQuads(list, texture, offset, scale, additive)) return;
    BuildStrip(offset, scale, texture != nullptr, scratchVertices_, scratchIndices_);
    if (scratchIndices_.empty()) return;
    DrawCommand& c = list.AddGeometry(texture.get(), scratchVertices_, scratchIndices_, sortingLayer, sortingOrder);
    c.additive = additive;
  };
  if (!material) {
    layer(nullptr, {}, {1, 1});
    return;
  }
  auto body = material->GetTexture(Material::kSecondTex);
  auto main = material->mainTexture();
  // The second layer is added first: both layers share sorting values, so the lower sequence
  // number puts it underneath.
  if (body) layer(body, material->GetTextureOffset(Material::kSecondTex), material->GetTextureScale(Material::kSecondTex));
  // With neither texture set, this still draws the line once, untextured in the line's colours
  // times the material's.
  if (main || !body) layer(main, material->mainTextureOffset(), material->mainTextureScale());
}

}  // namespace Quorrel::Platform
