#pragma once
// Touch: one finger on the screen during one frame, as Input reports it.
#include "platform/core/Math.h"

namespace Quorrel::Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position;       // screen pixels from the bottom-left
  Vector2 deltaPosition;  // since the previous frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace Quorrel::Platform
