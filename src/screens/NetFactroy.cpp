#include "screens/NetFactroy.h"

namespace Quorrel {

std::mutex NetFactroy::LockObj;
std::atomic<NetFactroy*> NetFactroy::instance{nullptr};

NetFactroy& NetFactroy::GetInstant() {
  // Checked before and under the lock: only the first callers pay for it.
  NetFactroy* existing = instance.load(std::memory_order_acquire);
  if (!existing) {
    std::lock_guard lock(LockObj);
    existing = instance.load(std::memory_order_relaxed);
    if (!existing) {
      // Lives as long as the process, like the Http worker it feeds.
      existing = new NetFactroy();
      instance.store(existing, std::memory_order_release);
    }
  }
  return *existing;
}

void NetFactroy::Task::Then(std::function<void(const std::optional<std::string>&)> onDone) const {
  if (!onDone) return;
  if (state_->done) {
    onDone(state_->result);
    return;
  }
  state_->onDone = std::move(onDone);
}

void NetFactroy::Task::Complete(std::optional<std::string> result) const {
  state_->done = true;
  state_->result = std::move(result);
  if (auto onDone = std::move(state_->onDone)) onDone(state_->result);
}

NetFactroy::Task NetFactroy::Post(std::string_view url, std::string strJson) {
  Task task;
  constexpr std::string_view kScheme = "https://";
  // Http would send plain http too; an empty URL is one it refuses, and it reports the refusal
  // through Poll like any other failure, so the task has one path to completion.
  const std::string target = url.substr(0, kScheme.size()) == kScheme ? std::string(url) : std::string();
  Platform::HttpCallback onDone = [task](const Platform::HttpResponse& response) {
    if (response.ok)
      task.Complete(response.body);
    else
      task.Complete(std::nullopt);
  };
  Platform::Http::Post(target, std::move(strJson), kContentType, std::move(onDone), requestOptions);
  return task;
}

}  // namespace Quorrel
