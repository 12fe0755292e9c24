/*
 * Gives a test a folder of its own on disk and a record of the log lines written while it runs.
 * Both helpers tie their effect to their lifetime: TempFolder deletes its tree and LogCapture puts
 * the quiet setting back when they go out of scope. Captured lines may come from several threads,
 * so they are stored under a mutex and handed out as copies.
 */
#pragma once
// Helpers for the service tests: a temporary folder that cleans up after itself, and a log
// capture that keeps stderr quiet while recording what was logged.

#include "platform/device/DebugLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace Quorrel::Platform::Testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards pattern holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        // A name may contain folders: "a/b.txt" creates "a" first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LoggedLine {
    LogType type;
    std::string text;
    std::thread::id thread;
};

class LogCapture {
public:
    LogCapture() {
        wasQuiet_ = Debug::IsQuiet();
        Debug::SetQuiet(true);
        // The listener holds this object's address, which is why copying is deleted and the
        // destructor removes the listener.
        id_ = Debug::AddLogListener([this](const std::string& text, const std::string&, LogType type) {
            std::lock_guard lock(mutex_);
            lines_.push_back({type, text, std::this_thread::get_id()});
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        Debug::RemoveLogListener(id_);
        Debug::SetQuiet(wasQuiet_);
    }

    std::vector<LoggedLine> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<LoggedLine> Of(LogType type) const {
        std::vector<LoggedLine> matching;
        // Lines() takes the mutex itself; locking it here as well would deadlock.
        for (const LoggedLine& line : Lines()) {
            if (line.type == type) matching.push_back(line);
        }
        return matching;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<LoggedLine> lines_;
    int id_ = 0;
    bool wasQuiet_ = false;
};

}  // namespace Quorrel::Platform::Testing
