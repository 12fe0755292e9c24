#pragma once
// Debug: the runtime's one log.
//
// Anyone may log, from any thread: each call writes one line to stderr ("[info] …",
// "[warning] …", "[error] …") and then calls every listener on the thread that logged.
// Listeners that touch main-thread state must therefore only be fed from the main thread;
// the runtime's own workers (Http, async Resources) never log, they hand their messages
// to the main thread's Poll. SetQuiet silences stderr (tests) but listeners still hear.

#include <functional>
#include <string>
#include <string_view>

namespace Quorrel::Platform {

enum class LogType { Log, Warning, Error, Assert, Exception };

// "Log", "Warning", "Error", "Assert", "Exception".
std::string_view LogTypeName(LogType type);

// stackTrace is empty: the desktop and Android builds carry no symbolised traces.
using LogListener =
    std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssert(std::string_view message);
    static void LogException(std::string_view message);

    // Returns an id for RemoveLogListener. A listener removed while a message is being
    // delivered on another thread may still receive that one message.
    static int AddLogListener(LogListener listener);
    static void RemoveLogListener(int id);

    static void SetQuiet(bool quiet);
    static bool IsQuiet();

private:
    static void Write(LogType type, std::string_view message);
};

}  // namespace Quorrel::Platform
