/*
 * Sends each message to stderr and then to the registered listeners. The public Log functions
 * differ only in the type they pass to Write, which does all the work on the calling thread. Two
 * separate mutexes guard the stderr line and the listener list, and neither is held while a
 * listener runs.
 */
#include "platform/device/DebugLog.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quorrel::Platform {

namespace {

struct Listeners {
    std::mutex mutex;
    int nextId = 1;
    // Held by shared_ptr so a delivery can run on a snapshot outside the lock: a listener
    // may then log, add or remove listeners without deadlocking.
    std::vector<std::pair<int, std::shared_ptr<const LogListener>>> entries;
};

Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}

std::atomic<bool> quietFlag{false};

// Held for a whole line, so the prefix, text and newline of one message are not mixed with those
// of another thread.
std::mutex& StderrMutex() {
    static std::mutex mutex;
    return mutex;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log: return "[info] ";
        case LogType::Warning: return "[warning] ";
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: return "[error] ";
    }
    // Reached only by a value outside the enumeration, which is then shown as an error.
    return "[error] ";
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    return "Error";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssert(std::string_view message) { Write(LogType::Assert, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

int Debug::AddLogListener(LogListener listener) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    // Ids start at 1 and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    const int id = listeners.nextId++;
    listeners.entries.emplace_back(id, std::make_shared<const LogListener>(std::move(listener)));
    return id;
}

void Debug::RemoveLogListener(int id) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    // An id that is not in the list changes nothing. A delivery in progress holds its own
    // shared_ptr, so the listener it is calling stays alive.
    std::erase_if(listeners.entries, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetQuiet(bool quiet) { quietFlag.store(quiet); }
bool Debug::IsQuiet() { return quietFlag.load(); }

// Listeners run in the order they were added. One that logs re-enters this function and is called
// again for its own message, so it needs a condition that ends the recursion.
void Debug::Write(LogType type, std::string_view message) {
    if (!quietFlag.load()) {
        std::lock_guard lock(StderrMutex());
        std::fputs(Prefix(type), stderr);
        // A string_view need not end in a null character, so the text is written by length.
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }

    std::vector<std::shared_ptr<const LogListener>> snapshot;
    {
        auto& listeners = TheListeners();
        std::lock_guard lock(listeners.mutex);
        if (listeners.entries.empty()) return;
        snapshot.reserve(listeners.entries.size());
        for (const auto& entry : listeners.entries) snapshot.push_back(entry.second);
    }
    // Listeners take std::string references, so the text is copied once and shared by all of them;
    // with no listeners the return above avoids the copy.
    const std::string condition(message);
    const std::string stackTrace;
    for (const auto& listener : snapshot) {
        // Calling an empty std::function would throw, so a listener registered empty is skipped.
        if (*listener) (*listener)(condition, stackTrace, type);
    }
}

}  // namespace Quorrel::Platform
