/*
 * Copies the picture's drawn state into a flag on each LateUpdate; a missing renderer counts as
 * not visible.
 */
#include "board/UpdateVisibility.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace Quorrel {

void UpdateVisibility::Awake() { renderer = GetComponent<Platform::Renderer>(); }

// LateUpdate stops while disabled, so a stale true would otherwise remain.
void UpdateVisibility::OnDisable() { Visible = false; }

void UpdateVisibility::LateUpdate() {
  const Platform::Renderer* picture = renderer.Get();
  Visible = picture && picture->isActiveAndEnabled() && picture->isVisible();
}

}  // namespace Quorrel
