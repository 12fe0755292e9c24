#pragma once
// SpotlightMask: darkens everything in view except a circle — the tutorial spotlight. The hole's
// centre and radius are world values, or, with a material, its "_Center" (x, y) and "_Slider"
// read each frame in this object's local units. The ring's inner edge fades over `feather`.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Quorrel::Platform {

class SpotlightMask : public Renderer {
 public:
  static constexpr const char* kCenterProperty = "_Center";
  static constexpr const char* kRadiusProperty = "_Slider";

  Color color{0, 0, 0, 0.86f};
  Vector2 center{0, 0};  // world
  float radius = 1.0f;   // world; 0 or less covers everything
  float feather = 0.08f;
  int segments = 96;
  std::shared_ptr<Material> material;
  // Covered area: the main camera's view when empty.
  Rect area;

  // The hole in world units after applying the material (if any).
  Vector2 holeCenter() const;
  float holeRadius() const;

  void Draw(DrawList& list) override;

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace Quorrel::Platform
