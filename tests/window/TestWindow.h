#pragma once
// A real window for a test engine under Xvfb, with the main camera the scenes would make.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"

namespace Quorrel::Testing {

// The window's back end, attached to `engine`; null with the reason in `error`.
inline Platform::SdlBackend* OpenTestWindow(Platform::Engine& engine, const Platform::SdlBackend::Options& options,
                                            std::string* error) {
  auto backend = Platform::SdlBackend::Create(engine, options, error);
  if (!backend) {
    *error += " (this test runs under xvfb-run)";
    return nullptr;
  }
  Platform::SdlBackend* sdl = backend.get();
  engine.SetBackend(std::move(backend));
  Platform::GameObject& cam = Platform::GameObject::Create("Main Camera");
  cam.SetTag(Platform::Camera::kMainCameraTag);
  cam.AddComponent<Platform::Camera>().SetOrthographicSize(5);
  return sdl;
}

}  // namespace Quorrel::Testing
