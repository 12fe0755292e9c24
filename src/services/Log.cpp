#include "services/Log.h"

#include <atomic>
#include <fstream>
#include <mutex>

#include "platform/device/Clock.h"
#include "platform/device/Device.h"

namespace Quorrel {

namespace {
std::mutex fileMutex;
std::atomic<bool> failureReported{false};
// Set while this thread is inside OnReceiveLog, so the warning about a failed write (which the
// debug log hands straight back to us) is not itself written, or looped on.
thread_local bool insideSink = false;
}  // namespace

Log::~Log() { RemoveLogEvent(); }

void Log::LogInfo(std::string_view message) { Platform::Debug::Log(message); }
void Log::LogWarning(std::string_view message) { Platform::Debug::LogWarning(message); }
void Log::LogError(std::string_view message) { Platform::Debug::LogError(message); }

void Log::AddLogEvent() {
  if (listenerId_ != 0) return;
  // OnReceiveLog is static: the debug log may still deliver one message after we unsubscribe
  // (on another thread), and there is then no `this` to touch.
  listenerId_ = Platform::Debug::AddLogListener(&Log::OnReceiveLog);
}

void Log::RemoveLogEvent() {
  if (listenerId_ == 0) return;
  Platform::Debug::RemoveLogListener(listenerId_);
  listenerId_ = 0;
}

void Log::OnDestroy() { RemoveLogEvent(); }

void Log::OnReceiveLog(const std::string& condition, const std::string& stackTrace, Platform::LogType type) {
  if (insideSink) return;
  struct Guard {
    Guard() { insideSink = true; }
    ~Guard() { insideSink = false; }
  } guard;

  std::string entry(Platform::LogTypeName(type));
  entry += Platform::Clock::Format(Platform::Clock::Now(), "MM_dd_HH_mm_ss");
  entry += "\n\n";
  entry += condition;
  entry += '\n';
  entry += stackTrace;
  entry += "\n\n";

  const std::filesystem::path file = Platform::Device::DataFolder() / kFileName;
  bool written = false;
  {
    std::lock_guard lock(fileMutex);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
      out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
      out.flush();
      written = static_cast<bool>(out);
    }
  }

  if (written) {
    failureReported.store(false);
  } else if (!failureReported.exchange(true)) {
    Platform::Debug::LogWarning("Log: cannot append to " + file.string() +
                                "; log messages are not being saved (check the data folder, or choose "
                                "another with --data-dir)");
  }
}

}  // namespace Quorrel
