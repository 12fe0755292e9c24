/*
 * Scrolls the main and noise textures of a line's material in opposite directions each frame, and
 * makes its corner markers with Laser2D's helper.
 */
#include "shooting/Laser2Dv2.h"

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"
#include "shooting/Laser2D.h"

namespace Quorrel {

void Laser2Dv2::Awake() {
  line = GetComponent<Platform::LineRenderer>();
  Laser2D::CreateMarkers(gameObject(), markerTemplate, PARTICLES_NUM, particles);
}

void Laser2Dv2::Update() {
  Platform::LineRenderer* l = line.Get();
  if (!l || !l->material) return;
  Platform::Material& m = *l->material;
  Platform::Vector2 offset = m.mainTextureOffset();
  offset.x += Platform::Time::deltaTime() * aniDir * scrollSpeed;
  m.SetMainTextureOffset(offset);
  // Computed from total time, not accumulated: at speed 0.5 and direction 1, two seconds give -1.
  m.SetTextureOffset(kNoiseTex, {-(Platform::Time::time() * aniDir * scrollSpeed), 0});
}

}  // namespace Quorrel
