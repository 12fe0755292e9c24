#include "services/EventManager.h"

namespace Quorrel {

std::unordered_map<EventManager::TypeKey, std::vector<EventManager::Entry>>& EventManager::Lists() {
  // Made on first use, so listeners registered from static initialisers find it; never freed.
  static auto* lists = new std::unordered_map<TypeKey, std::vector<Entry>>();
  return *lists;
}

void EventManager::ResetForTests() { Lists().clear(); }

}  // namespace Quorrel
