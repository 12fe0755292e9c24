#pragma once
// LineRenderer: a polyline drawn as a strip of triangles. Width and colour run from the start
// values to the end values along the line's length. With a textured material, Tile repeats the
// texture once per world unit along the line (times the material's texture scale) and Stretch
// spreads it once over the whole line; either way the material's texture offset scrolls it.
// The material's "_SecdTex" layer, when set, is drawn under "_MainTex".
//
// The back end has no repeating textures, so a line is cut wherever the texture coordinate
// crosses a whole number and each piece samples its own 0..1 span. A textured line of one width
// and one colour whose segments are at least as long as it is wide is drawn as one turned quad
// per segment over a strip of repeated copies of the texture (smoothly filtered by the
// renderer); other lines as a mitred strip of triangles with colours and widths blended along it.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Quorrel::Platform {

class LineRenderer : public Renderer {
 public:
  enum class TextureMode { Stretch, Tile };

  bool useWorldSpace = true;  // false: points are local to the transform
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  TextureMode textureMode = TextureMode::Stretch;
  std::shared_ptr<Material> material;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing keeps the old points and adds copies of the last one (or the origin).
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 p);  // out of range: ignored
  Vector3 GetPosition(int index) const;    // out of range: (0, 0, 0)
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColors(Color start, Color end) { startColor = start, endColor = end; }

  void Draw(DrawList& list) override;
  Rect WorldBounds() const override;

  // The strip for one texture layer, in world units; exposed for tests and tools.
  void BuildStrip(Vector2 textureOffset, Vector2 textureScale, bool textured, std::vector<DrawVertex>& vertices,
                  std::vector<int>& indices) const;

 private:
  std::vector<Vector2> WorldPoints() const;
  // False when the line suits a strip better (short segments, extreme tiling).
  bool EmitQuads(DrawList& list, const std::shared_ptr<Texture>& texture, Vector2 textureOffset, Vector2 textureScale,
                 bool additive);
  // `source` repeated side by side at least `copies` times, cached while the source lives.
  std::shared_ptr<Texture> Repeated(const std::shared_ptr<Texture>& source, int copies);

  struct Tiled {
    std::weak_ptr<Texture> source;
    const Texture* key;
    int copies;
    uint64_t version;
    std::shared_ptr<Texture> texture;
  };
  std::vector<Tiled> tiled_;
  std::vector<Vector3> positions_;
  std::vector<DrawVertex> scratchVertices_;
  std::vector<int> scratchIndices_;
};

}  // namespace Quorrel::Platform
