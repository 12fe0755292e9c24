/*
 * Ties a renderer's enabled state to its place in the engine's RenderWorld list.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

void Renderer::OnEnable() { Engine::Get().render().Add(*this); }

void Renderer::OnDisable() { Engine::Get().render().Remove(*this); }

}  // namespace Quorrel::Platform
