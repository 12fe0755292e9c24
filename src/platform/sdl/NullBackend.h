#pragma once
// NullBackend: the headless back end. No window, no input, nothing drawn; each frame is exactly
// the headless step (frame n ends at n/60 s) and renderers' isVisible is still kept up to date
// against the main camera, so game rules that ask what is on screen behave as in a window.
// An Engine without any back end steps the same frames but leaves isVisible untouched.
#include <cstdint>

#include "platform/time/Engine.h"

namespace Quorrel::Platform {

class NullBackend final : public Backend {
 public:
  explicit NullBackend(Engine& engine) : engine_(engine) {}
  void PollEvents(Input&) override {}
  void Render() override;
  bool QuitRequested() const override { return false; }
  int64_t FrameMicros() override;

  // The length of the headless frame that follows `unscaledMicros`.
  static int64_t HeadlessFrameMicros(int64_t unscaledMicros);

 private:
  Engine& engine_;
};

}  // namespace Quorrel::Platform
