#pragma once
// HostMessages: messages the phone host sends to a named game object, e.g. object
// "AndroidHandle", method "getAdDisplayedResult", message "admob_outSteps_true".
//
// The host posts from whatever thread it likes (the phone's UI thread, through the JNI native
// method the bridge binds; a desktop stand-in or a test calls Post directly). Nothing runs on
// that thread: Deliver, a frame poller on the main loop, hands each message in posting order to
// every HostMessageReceiver component of the first active object with that name. A message
// posted while messages are being delivered waits for the next frame. A message nobody takes is
// dropped with one warning.
#include <cstddef>
#include <string>
#include <string_view>

namespace Quorrel::Platform {

class Engine;

// Implemented by components that take host messages. Returns true when it knew the method.
class HostMessageReceiver {
 public:
  virtual bool OnHostMessage(std::string_view method, const std::string& message) = 0;

 protected:
  ~HostMessageReceiver() = default;
};

class HostMessages {
 public:
  // Any thread.
  static void Post(std::string objectName, std::string method, std::string message);
  static size_t PendingCount();
  // Drops everything not yet delivered (a fresh test world, a host restart).
  static void Clear();

  // Main thread: delivers what was posted before the call.
  static void Deliver();
  // Makes the engine call Deliver once a frame; call once per engine, after creating it.
  static void AttachTo(Engine& engine);
};

}  // namespace Quorrel::Platform
