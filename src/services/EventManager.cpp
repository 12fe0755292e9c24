#include "services/EventManager.h"

namespace Quorrel {

std::unordered_map<EventManager::TypeKey, std::vector<IBaseEventListener*>>& EventManager::Lists() {
  // Made on first use, so listeners registered from static initialisers find it; never freed.
  static auto* lists = new std::unordered_map<TypeKey, std::vector<IBaseEventListener*>>();
  return *lists;
}

void EventManager::ResetForTests() { Lists().clear(); }

}  // namespace Quorrel
