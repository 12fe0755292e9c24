#pragma once
// EventManager: the game's process-wide, synchronous publish/subscribe bus. Objects that hold no
// references to each other exchange small value records (services/Events.h) through it.
//
// Contract:
//  - Lists are keyed by the record type T, not by the listener's class, so a class that listens
//    to two records implements IEventListener<T> once per record and hears each separately.
//  - Listeners are called in registration order, on the raiser's stack, before RaiseEvent
//    returns. The live list is walked by index with its size re-read each step: a listener
//    appended during a delivery hears that same delivery; one that unregisters itself during a
//    delivery makes the next listener miss it. No listener in the game does either.
//  - There is no duplicate check: registering twice means hearing twice; one unregister removes
//    one registration (the first).
//  - The bus holds plain pointers. A listener must unregister before it is destroyed.
//  - A list, once made for a type, stays (empty) for the life of the process.
//  - Main thread only; nothing is locked. Delivery allocates nothing beyond copying the record.
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Quorrel {

// Marker base under which every listener is stored.
class IBaseEventListener {
 public:
  virtual ~IBaseEventListener() = default;
};

template <class T>
class IEventListener : public virtual IBaseEventListener {
 public:
  virtual void HandleEvent(T evt) = 0;
};

class EventManager {
 public:
  EventManager() = delete;

  template <class T>
  static void RegisterListener(IEventListener<T>* listener) {
    if (!listener) return;
    Lists()[Key<T>()].push_back({listener, listener});
  }

  template <class T>
  static void UnregisterListener(IEventListener<T>* listener) {
    auto& lists = Lists();
    auto it = lists.find(Key<T>());
    if (it == lists.end()) return;
    auto& list = it->second;
    IBaseEventListener* base = listener;
    for (auto at = list.begin(); at != list.end(); ++at) {
      if (at->base == base) {
        list.erase(at);
        return;
      }
    }
  }

  template <class T>
  static void RaiseEvent(T evt) {
    auto& lists = Lists();
    auto it = lists.find(Key<T>());
    if (it == lists.end()) return;
    // A reference into the map: node-based, so it survives lists made for other types by a
    // handler; the vector itself may grow under us, hence the index and the re-read size.
    std::vector<Entry>& list = it->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Only IEventListener<T> is registered under T, so the stored pointer is one.
      static_cast<IEventListener<T>*>(list[i].typed)->HandleEvent(evt);
    }
  }

  // Test hooks: whether a list was ever made for T, and how many registrations it holds.
  template <class T>
  static bool HasListFor() {
    return Lists().count(Key<T>()) != 0;
  }
  template <class T>
  static std::size_t ListenerCount() {
    auto& lists = Lists();
    auto it = lists.find(Key<T>());
    return it == lists.end() ? 0 : it->second.size();
  }
  // Forgets every list, so each test starts from the program-start state. Tests only.
  static void ResetForTests();

 private:
  using TypeKey = const void*;
  // The listener as registered (IEventListener<T>*, kept untyped) beside its marker base, so a
  // delivery needs no cast across the virtual base.
  struct Entry {
    IBaseEventListener* base;
    void* typed;
  };
  // One distinct address per record type, identical in every translation unit.
  template <class T>
  struct KeyTag {
    static constexpr char tag = 0;
  };
  template <class T>
  static TypeKey Key() {
    return &KeyTag<T>::tag;
  }
  static std::unordered_map<TypeKey, std::vector<Entry>>& Lists();
};

}  // namespace Quorrel
