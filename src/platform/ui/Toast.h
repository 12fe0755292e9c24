#pragma once
// Toast: a short message shown over a control that hides itself after kSeconds. A newer message
// gets its full time on screen. The component sits on the toast's own object, which is hidden
// while no message shows.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {

class Text;

class Toast : public Component {
 public:
  static constexpr float kSeconds = 2.0f;

  Ref<Text> label;  // wired when built

  void Show(std::string message);

 private:
  Routine hideLater();

  RoutineHandle pending;  // the hide of the last message
};

}  // namespace Quorrel::Platform
