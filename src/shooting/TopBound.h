#pragma once
// TopBound: on the board's top boundary line (tagged "TopLine"), the link to the in-level screen.
// A resting shot touching the line lands in the top row; the line itself does nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class GameObject;
}

namespace Quorrel {

class TopBound : public Platform::Component {
 public:
  Platform::Ref<Platform::GameObject> gameScreen;  // the object named "GameScreen", found at start

 protected:
  void Start() override;
};

}  // namespace Quorrel
