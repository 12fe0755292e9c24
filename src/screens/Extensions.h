#pragma once
// Small helpers the screens share.
#include "platform/ui/EventTrigger.h"

namespace Quorrel {

class Extensions {
 public:
  // Adds `action` to the trigger's entry for `triggerType`, making the entry when there is none.
  static void AddEventTriggerListener(Platform::EventTrigger& eventTrigger, Platform::EventTriggerType triggerType,
                                      Platform::EventTrigger::Callback action);
};

}  // namespace Quorrel
