#pragma once
// Log: the game's logging facade, a component of the persistent start-up object.
//
// Info/Warning/Error are deliberately silent: callers leave diagnostics there that players never
// need. LogInfo/LogWarning/LogError reach the runtime's debug log. AddLogEvent turns on the file
// sink: every debug-log message is then appended to VantorLog.txt in the data folder, until this
// component is destroyed.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/device/DebugLog.h"

namespace Quorrel {

class Log : public Platform::Component {
 public:
  Log() = default;
  ~Log() override;

  static void Info(std::string_view message) {}
  static void Warning(std::string_view message) {}
  static void Error(std::string_view message) {}

  static void LogInfo(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  // Subscribes OnReceiveLog to the debug log; a second call keeps the one subscription.
  void AddLogEvent();
  bool receivingLog() const { return listenerId_ != 0; }

  // Appends one entry to <data folder>/VantorLog.txt:
  //   "<level name><MM_dd_HH_mm_ss>\n\n<condition>\n<stackTrace>\n\n"
  // The debug log may call this from any thread; appends are serialised. A failed write is
  // reported once on the debug log (not to the file) until a write succeeds again.
  static void OnReceiveLog(const std::string& condition, const std::string& stackTrace, Platform::LogType type);

  static constexpr const char* kFileName = "VantorLog.txt";

 protected:
  void OnDestroy() override;

 private:
  void RemoveLogEvent();

  int listenerId_ = 0;  // the debug-log subscription made by AddLogEvent; 0 when none
};

}  // namespace Quorrel
