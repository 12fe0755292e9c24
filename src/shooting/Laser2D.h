#pragma once
// Laser2D: the aim line. The aiming controller fills it point by point (the launcher, every
// reflection, the end point); its points are also the flight path handed to the fired bubble,
// so the line is the shot's path, not only its picture. Small particle markers light up at
// every point after the first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class GameObject;
class LineRenderer;
}  // namespace Quorrel::Platform

namespace Quorrel {

class Laser2D : public Platform::Component {
 public:
  static constexpr int32_t PARTICLES_NUM = 6;

  // Template path of one corner marker (an object carrying particle effects); set in the scene
  // before the component wakes.
  std::string markerTemplate;
  std::vector<Platform::Ref<Platform::GameObject>> particles;  // the markers, in order
  Platform::Ref<Platform::LineRenderer> line;                   // taken when the component wakes
  Platform::Vector2 direction;                                  // the aim given at the last reset

  // Stores the direction and removes every point.
  void ResetLine(Platform::Vector2 dir);
  // Appends a point and lights the marker of that point (marker i marks point i + 1).
  void AddPosition(Platform::Vector3 p);
  // Silences the markers of points that no longer exist.
  void clearParticles();
  void createParticles();

  // Makes `count` markers from `templatePath` under `owner` at its origin, every effect stopped.
  static void CreateMarkers(Platform::GameObject& owner, const std::string& templatePath, int count,
                            std::vector<Platform::Ref<Platform::GameObject>>& out);
  static void PlayMarker(Platform::GameObject* marker);
  static void StopMarker(Platform::GameObject* marker);

 protected:
  void Awake() override;
};

}  // namespace Quorrel
