/*
 * Draws the aim line and marks its points after the first with particle objects. A redraw calls
 * ResetLine, then AddPosition for each point in order, then clearParticles to stop the markers the
 * new line did not reach. ResetLine leaves markers playing, so those still in use move without
 * restarting their effect.
 */
#include "shooting/Laser2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::ParticleSystem;

void Laser2D::Awake() { createParticles(); }

void Laser2D::createParticles() {
  line = GetComponent<Platform::LineRenderer>();
  CreateMarkers(gameObject(), markerTemplate, PARTICLES_NUM, particles);
}

void Laser2D::CreateMarkers(GameObject& owner, const std::string& templatePath, int count,
                            std::vector<Platform::Ref<GameObject>>& out) {
  if (templatePath.empty()) return;
  for (int i = 0; i < count; ++i) {
    GameObject* marker = Platform::Instantiate(templatePath, &owner.transform());
    // Ends the loop early, so the list may be shorter than the count asked for; that is why users
    // of it check its size.
    if (!marker) return;
    marker->transform().SetLocalPosition({0, 0, 0});
    StopMarker(marker);
    out.emplace_back(marker);
  }
}

void Laser2D::PlayMarker(GameObject* marker) {
  if (!Platform::IsLive(marker)) return;
  for (ParticleSystem* ps : marker->GetComponentsInChildren<ParticleSystem>(true))
    if (!ps->isPlaying()) ps->Play();
}

void Laser2D::StopMarker(GameObject* marker) {
  if (!Platform::IsLive(marker)) return;
  for (ParticleSystem* ps : marker->GetComponentsInChildren<ParticleSystem>(true))
    if (!ps->isStopped()) ps->Stop();
}

void Laser2D::ResetLine(Platform::Vector2 dir) {
  direction = dir;
  if (Platform::LineRenderer* l = line.Get()) l->SetPositionCount(0);
}

void Laser2D::AddPosition(Platform::Vector3 p) {
  Platform::LineRenderer* l = line.Get();
  if (!l) return;
  l->SetEnabled(true);
  const int n = l->positionCount() + 1;
  l->SetPositionCount(n);
  l->SetPosition(n - 1, p);
  // Marker 0 belongs to the second point: the first gives n = 1 and marker -1, so the start of the
  // line stays bare. Points beyond the last marker still extend the line.
  const int marker = n - 2;
  if (marker >= 0 && marker < static_cast<int>(particles.size())) {
    if (GameObject* m = particles[static_cast<size_t>(marker)].Get()) {
      m->transform().SetPosition(p);
      PlayMarker(m);
    }
  }
}

void Laser2D::clearParticles() {
  const int n = line ? line->positionCount() : 0;
  const int last = std::min<int>(PARTICLES_NUM, static_cast<int>(particles.size()));
  // Three points use markers 0 and 1, so stopping begins at 2. With no points or one, n - 1 is
  // raised to at least 0 and every marker within the limit is stopped.
  for (int i = std::max(n - 1, 0); i < last; ++i) StopMarker(particles[static_cast<size_t>(i)].Get());
}

}  // namespace Quorrel
