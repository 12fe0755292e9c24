/*
 * Finds files under the content root, reads them and optionally parses them as JSON, either at
 * once or on a worker. Both routes check the path with Refusal and share Load, which returns an
 * Outcome instead of logging. A synchronous load logs on the calling thread, while an asynchronous
 * one queues a future that Poll later collects, moving the outcome into the request before its
 * callback runs. The root and the queue share one mutex, which is not held during reads or
 * callbacks.
 */
#include "platform/resources/Resources.h"

#include "platform/device/DebugLog.h"
#include "platform/resources/JsonText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#ifndef QUORREL_DEFAULT_CONTENT
#define QUORREL_DEFAULT_CONTENT "content"
#endif

namespace Quorrel::Platform {

namespace {

namespace fs = std::filesystem;

// All three are empty when the file is missing. Malformed JSON leaves the text set beside the
// error.
struct Outcome {
    std::optional<std::string> text;
    std::optional<nlohmann::json> json;
    std::string error;  // a full log line, empty when nothing went wrong
};

struct Pending {
    std::shared_ptr<ResourceRequest> request;
    std::future<Outcome> future;
    ResourceCallback onDone;
};

struct State {
    std::mutex mutex;
    std::optional<fs::path> root;  // unset until SetContentRoot or the first ContentRoot
    std::vector<Pending> pending;
};

State& TheState() {
    static State state;
    return state;
}

fs::path DefaultRoot() {
    // A variable set to the empty string counts as unset.
    if (const char* env = std::getenv("QUORREL_CONTENT"); env && *env) return env;
    return QUORREL_DEFAULT_CONTENT;
}

// Why path may not be loaded, or empty when it may.
std::string Refusal(std::string_view path) {
    if (path.empty()) return "the path is empty";
    // The operating system ends a path at the first NUL, so the file opened could differ from the
    // path checked here.
    if (path.find('\0') != std::string_view::npos) return "the path contains a NUL byte";
    const fs::path relative(path);
    // On Windows "C:x" has a root name and "/x" a root directory, yet neither is absolute, so
    // is_absolute alone would let them through.
    if (relative.is_absolute() || relative.has_root_directory() || relative.has_root_name()) {
        return "the path must be relative to the content folder";
    }
    // Whole components are compared, so "a..b" passes and "levels/../x" does not.
    for (const fs::path& part : relative) {
        if (part == "..") return "the path must not contain '..'";
    }
    return {};
}

std::string RefusalLine(std::string_view path, const std::string& reason) {
    return "Resources: refused to load '" + std::string(path) + "': " + reason;
}

// The suffix is added to the whole name, so "a.b" is tried as "a.b", "a.b.json" and "a.b.txt".
// Only regular files count: a folder "levels" does not hide "levels.json".
fs::path ResolveUnder(const fs::path& root, std::string_view path) {
    const std::string relative(path);
    for (const char* suffix : {"", ".json", ".txt"}) {
        const fs::path candidate = root / (relative + suffix);
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

// Reads (and parses) one already-checked path; never logs, so it can run on a worker.
Outcome Load(const fs::path& root, const std::string& path, bool parseJson) {
    Outcome outcome;
    try {
        const fs::path file = ResolveUnder(root, path);
        if (file.empty()) return outcome;

        std::ifstream in(file, std::ios::binary);
        std::string text;
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that was found but cannot be opened ends here, as an error rather than as a
        // missing file.
        if (!in && !in.eof()) {
            outcome.error = "Resources: cannot read " + file.string() + ": " + std::strerror(errno);
            return outcome;
        }
        outcome.text = std::move(text);
        if (parseJson) {
            JsonText::Parsed parsed = JsonText::Parse(*outcome.text);
            if (parsed) {
                outcome.json = std::move(parsed.document);
            } else {
                outcome.error = "Resources: " + file.string() + ": " + parsed.Error();
            }
        }
    } catch (const std::exception& e) {
        // An exception can come after the text was stored; the reset leaves only the error.
        outcome = Outcome{};
        outcome.error = "Resources: cannot load '" + path + "': " + e.what();
    }
    return outcome;
}

Outcome LoadNow(std::string_view path, bool parseJson) {
    if (const std::string reason = Refusal(path); !reason.empty()) {
        Debug::LogError(RefusalLine(path, reason));
        return {};
    }
    Outcome outcome = Load(Resources::ContentRoot(), std::string(path), parseJson);
    if (!outcome.error.empty()) Debug::LogError(outcome.error);
    return outcome;
}

std::future<Outcome> StartLoad(std::string_view path, bool parseJson) {
    if (const std::string reason = Refusal(path); !reason.empty()) {
        std::promise<Outcome> refused;
        // A refusal becomes a ready future, so the caller still gets a request and Poll logs the
        // reason.
        refused.set_value(Outcome{std::nullopt, std::nullopt, RefusalLine(path, reason)});
        return refused.get_future();
    }
    // Root and path are copied for the worker: a later SetContentRoot does not redirect this load,
    // and the caller's view may be gone before the read.
    fs::path root = Resources::ContentRoot();
    std::string relative(path);
    auto task = [root = std::move(root), relative = std::move(relative), parseJson] {
        return Load(root, relative, parseJson);
    };
    try {
        return std::async(std::launch::async, std::move(task));
    } catch (const std::system_error&) {
        // No thread to be had: the read happens in the next Poll instead.
        return std::async(std::launch::deferred, std::move(task));
    }
}

std::shared_ptr<ResourceRequest> Enqueue(std::string_view path, ResourceRequest::Kind kind,
                                         ResourceCallback onDone) {
    auto request = std::make_shared<ResourceRequest>(std::string(path), kind);
    // Must come before the lock below: StartLoad calls ContentRoot, which takes the same
    // non-recursive mutex.
    std::future<Outcome> future = StartLoad(path, kind == ResourceRequest::Kind::Json);
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    state.pending.push_back(Pending{request, std::move(future), std::move(onDone)});
    return request;
}

}  // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    if (root.empty()) {
        // The next ContentRoot works out the default again, reading the environment afresh.
        state.root.reset();
    } else {
        state.root = root;
    }
}

std::filesystem::path Resources::ContentRoot() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    if (!state.root) state.root = DefaultRoot();
    return *state.root;
}

std::filesystem::path Resources::Resolve(std::string_view path) {
    if (!Refusal(path).empty()) return {};
    return ResolveUnder(ContentRoot(), path);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return LoadNow(path, false).text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    return LoadNow(path, true).json;
}

std::shared_ptr<ResourceRequest> Resources::LoadTextAsync(std::string_view path,
                                                          ResourceCallback onDone) {
    return Enqueue(path, ResourceRequest::Kind::Text, std::move(onDone));
}

std::shared_ptr<ResourceRequest> Resources::LoadJsonAsync(std::string_view path,
                                                          ResourceCallback onDone) {
    return Enqueue(path, ResourceRequest::Kind::Json, std::move(onDone));
}

void Resources::Poll() {
    std::vector<Pending> finished;
    {
        auto& state = TheState();
        std::lock_guard lock(state.mutex);
        // Compacts in place and keeps the order: with A and C ready but B and D not, B moves to
        // slot 0, D to slot 1, and the last two slots are erased.
        auto keep = state.pending.begin();
        for (auto it = state.pending.begin(); it != state.pending.end(); ++it) {
            const auto status = it->future.wait_for(std::chrono::seconds(0));
            // Only timeout means still running. A load that was deferred goes to finished too, and
            // the get below performs its read on this thread.
            if (status == std::future_status::timeout) {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            } else {
                finished.push_back(std::move(*it));
            }
        }
        state.pending.erase(keep, state.pending.end());
    }
    // Callbacks run outside the lock: they may start new loads.
    for (Pending& done : finished) {
        Outcome outcome = done.future.get();
        ResourceRequest& request = *done.request;
        request.text_ = std::move(outcome.text);
        request.json_ = std::move(outcome.json);
        request.error_ = std::move(outcome.error);
        if (!request.error_.empty()) Debug::LogError(request.error_);
        // Set after the result fields: the release store pairs with the acquire in isDone, so a
        // thread that sees true also sees the results.
        request.done_.store(true, std::memory_order_release);
        if (done.onDone) done.onDone(request);
    }
}

// Requests whose callbacks Poll is running have already left the list and are not counted.
size_t Resources::PendingCount() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.pending.size();
}

}  // namespace Quorrel::Platform
