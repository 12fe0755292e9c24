#pragma once
// Small helpers the screens share.
#include <string>
#include <string_view>

#include "platform/ui/EventTrigger.h"

namespace Quorrel {

class Extensions {
 public:
  // Adds `action` to the trigger's entry for `triggerType`, making the entry when there is none.
  static void AddEventTriggerListener(Platform::EventTrigger& eventTrigger, Platform::EventTriggerType triggerType,
                                      Platform::EventTrigger::Callback action);
  // A count behind its sign: "+300", "x3". Built by appending, since g++ 12 takes a literal put in
  // front of a temporary string (`"+" + std::to_string(n)`) for an overlapping copy (-Wrestrict,
  // GCC bug 105651).
  static std::string SignedCount(std::string_view sign, long long count);
};

}  // namespace Quorrel
