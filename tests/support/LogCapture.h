/*
 * Subscribes to the debug log for the lifetime of one object and puts the former quiet setting
 * back at the end, so a capture inside an already quiet test leaves it quiet.
 */
#pragma once
// Collects the error lines logged while it lives, with stderr silenced.
#include <string>
#include <vector>

#include "platform/device/DebugLog.h"

namespace Quorrel::Testing {

class ErrorLog {
 public:
  ErrorLog() : wasQuiet_(Platform::Debug::IsQuiet()) {
    Platform::Debug::SetQuiet(true);
    id_ = Platform::Debug::AddLogListener([this](const std::string& line, const std::string&, Platform::LogType type) {
      if (type == Platform::LogType::Error) lines.push_back(line);
    });
  }
  ~ErrorLog() {
    Platform::Debug::RemoveLogListener(id_);
    Platform::Debug::SetQuiet(wasQuiet_);
  }
  // The listener holds the address of this object, and its id is to be removed once, so copies are
  // ruled out.
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  std::vector<std::string> lines;

 private:
  int id_ = 0;
  bool wasQuiet_ = false;
};

}  // namespace Quorrel::Testing
