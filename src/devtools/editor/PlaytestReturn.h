#pragma once
// PlaytestReturn: added to the in-level scene of a play-test. Escape with no popup open, or the
// window's close button, leads back to the editor (the close then asks there, where unsaved work
// is); the end popups' home and quit lead back through the map's name, which the editor holds.
#include <memory>

#include "platform/core/Component.h"

namespace Quorrel {

struct EditorSession;

class PlaytestReturn final : public Platform::Component {
 public:
  std::shared_ptr<EditorSession> session;
  static constexpr float kFadeSeconds = 0.4f;

  void Return();

 protected:
  void Update() override;

 private:
  bool leaving_ = false;
};

}  // namespace Quorrel
