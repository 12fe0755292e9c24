/*
 * Holds posted messages in one mutex-guarded queue and hands them out on the main loop. Post only
 * appends; Deliver empties the queue in one step and passes each message to DeliverOne, which
 * finds the object and calls its receivers.
 */
#include "platform/host/HostMessages.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/device/DebugLog.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {

struct Message {
  std::string object;
  std::string method;
  std::string text;
};

struct Queue {
  std::mutex mutex;
  std::deque<Message> pending;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

void DeliverOne(const Message& m) {
  GameObject* target = GameObject::Find(m.object);
  if (!target) {
    Debug::LogWarning("host message " + m.method + " for '" + m.object + "': no active object has that name");
    return;
  }
  // A receiver may add or destroy components while it runs: gather first, re-check each.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components())
    if (c->IsAlive() && dynamic_cast<HostMessageReceiver*>(c.get())) receivers.emplace_back(c.get());
  // The call stands left of the ||, so each receiver still alive gets the message even after an
  // earlier one took it.
  bool taken = false;
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.Get()) taken = dynamic_cast<HostMessageReceiver*>(c)->OnHostMessage(m.method, m.text) || taken;
  if (!taken) Debug::LogWarning("host message " + m.method + " for '" + m.object + "': nothing there takes it");
}

}  // namespace

void HostMessages::Post(std::string objectName, std::string method, std::string message) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.pending.push_back({std::move(objectName), std::move(method), std::move(message)});
}

// Leaves out messages of a batch that Deliver has already taken.
size_t HostMessages::PendingCount() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.pending.size();
}

void HostMessages::Clear() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.pending.clear();
}

void HostMessages::Deliver() {
  std::deque<Message> batch;
  {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Swapping lets the handlers run without the lock; one that calls Post would otherwise lock a
    // mutex its own thread holds. A Clear from a handler does not stop the current batch.
    batch.swap(q.pending);
  }
  for (const Message& m : batch) DeliverOne(m);
}

void HostMessages::AttachTo(Engine& engine) { engine.AddFramePoller(&HostMessages::Deliver); }

}  // namespace Quorrel::Platform
