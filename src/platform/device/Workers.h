#pragma once
// Workers: runs one piece of work in each of several child processes and collects what each
// returns. For batch jobs only (the level-tuning bot): the runtime's services are process-wide,
// so processes, not threads, are what runs them side by side. A child starts as a copy of the
// caller; it must open its own store and must not use the network state it inherited.
//
// Where processes cannot be forked, the pieces run one after another in the caller.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quorrel::Platform {

class Workers {
 public:
  // Runs work(0) … work(count - 1), each in its own process, and returns their results in that
  // order; nullopt, with the reason in `error`, when a child could not start or failed.
  static std::optional<std::vector<std::string>> Run(int count, const std::function<std::string(int)>& work,
                                                     std::string& error);
};

}  // namespace Quorrel::Platform
