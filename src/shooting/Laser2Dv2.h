#pragma once
// Laser2Dv2: a second aim-line look, a noise-textured line whose textures scroll. Nothing feeds
// it points; it animates whatever line it sits beside.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class GameObject;
class LineRenderer;
}  // namespace Quorrel::Platform

namespace Quorrel {

class Laser2Dv2 : public Platform::Component {
 public:
  static constexpr int32_t PARTICLES_NUM = 6;
  static constexpr const char* kNoiseTex = "_NoiseTex";

  float scrollSpeed = 0.5f;
  float aniDir = 1.0f;  // scroll direction
  // Authoring values of the look; no code reads them.
  float pulseSpeed = 1.5f;
  float noiseSize = 1.0f;
  float maxWidth = 0.3f;
  float minWidth = 0.3f;

  std::string markerTemplate;  // as Laser2D's
  std::vector<Platform::Ref<Platform::GameObject>> particles;
  Platform::Ref<Platform::LineRenderer> line;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Quorrel
