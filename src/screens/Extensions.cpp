#include "screens/Extensions.h"

namespace Quorrel {

void Extensions::AddEventTriggerListener(Platform::EventTrigger& eventTrigger, Platform::EventTriggerType triggerType,
                                         Platform::EventTrigger::Callback action) {
  eventTrigger.AddListener(triggerType, std::move(action));
}

}  // namespace Quorrel
