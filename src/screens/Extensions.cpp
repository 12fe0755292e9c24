/*
 * Stateless helpers that forward or join what the caller passes.
 */
#include "screens/Extensions.h"

namespace Quorrel {

void Extensions::AddEventTriggerListener(Platform::EventTrigger& eventTrigger, Platform::EventTriggerType triggerType,
                                         Platform::EventTrigger::Callback action) {
  eventTrigger.AddListener(triggerType, std::move(action));
}

std::string Extensions::SignedCount(std::string_view sign, long long count) {
  std::string text(sign);
  // A negative count keeps its own minus: "+" with -5 gives "+-5".
  text += std::to_string(count);
  return text;
}

}  // namespace Quorrel
