/*
 * Keeps a list of callbacks per event type and runs them when the matching pointer event arrives.
 * AddListener fills the entries, HandlesEvent answers from them whether a type is heard, and Fire
 * calls the callbacks in the order they were added.
 */
#include "platform/ui/EventTrigger.h"

namespace Quorrel::Platform {

EventTrigger::Entry* EventTrigger::Find(EventTriggerType type) {
  for (Entry& e : triggers_)
    if (e.eventID == type) return &e;
  return nullptr;
}

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  Entry* entry = Find(type);
  if (!entry) entry = &triggers_.emplace_back(Entry{type, {}});
  entry->callbacks.push_back(std::move(callback));
}

// The entry stays with an empty list, which HandlesEvent treats the same as no entry.
void EventTrigger::RemoveAllListeners(EventTriggerType type) {
  if (Entry* entry = Find(type)) entry->callbacks.clear();
}

bool EventTrigger::HandlesEvent(EventTriggerType type) const {
  for (const Entry& e : triggers_)
    if (e.eventID == type && !e.callbacks.empty()) return true;
  return false;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
  Entry* entry = Find(type);
  if (!entry) return;
  // A callback may add listeners (or destroy this object): walk a copy.
  std::vector<Callback> callbacks = entry->callbacks;
  for (const Callback& c : callbacks) {
    if (!IsAlive()) return;
    if (c) c(e);
  }
}

}  // namespace Quorrel::Platform
