#pragma once
// NetFactroy: the process-wide sender of feedback. Post hands the body to the runtime's Http
// worker and returns at once, so the main loop never waits on the network; the task it returns
// completes on the main thread (inside Http::Poll) with the answer's text, or with none when
// the request failed in any way (no connection, a bad certificate, a non-2xx status, a timeout).
// Nothing is retried or shown to the player: feedback that cannot be delivered is lost.
//
// Only https URLs are sent; peer and host are always verified by Http.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Http.h"

namespace Quorrel {

class NetFactroy {
 public:
  // The outcome of one Post. Copies share the same request.
  class Task {
   public:
    bool IsDone() const { return state_->done; }
    // The answer's text once done; none for a failed request (or before it is done).
    const std::optional<std::string>& Result() const { return state_->result; }
    // Runs `onDone` with the result when the task completes (at once when it already has).
    void Then(std::function<void(const std::optional<std::string>&)> onDone) const;

   private:
    friend class NetFactroy;
    struct State {
      bool done = false;
      std::optional<std::string> result;
      std::function<void(const std::optional<std::string>&)> onDone;
    };
    Task() : state_(std::make_shared<State>()) {}
    void Complete(std::optional<std::string> result) const;
    std::shared_ptr<State> state_;
  };

  static constexpr std::string_view kContentType = "application/json";
  static constexpr long kDefaultTimeoutMs = 10000;

  // The one instance; safe to call from any thread.
  static NetFactroy& GetInstant();

  // Sends `strJson` as the body of a POST to `url` (main thread). A URL that is not https is
  // refused without sending anything: the task completes with none on the next poll.
  Task Post(std::string_view url, std::string strJson);

  // Timeout and trusted roots of every request; written by start-up and by tests.
  Platform::HttpOptions requestOptions{kDefaultTimeoutMs, {}};

 private:
  NetFactroy() = default;

  static std::mutex LockObj;
  static std::atomic<NetFactroy*> instance;
};

}  // namespace Quorrel
